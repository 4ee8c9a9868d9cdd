#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds with the presets of CMakePresets.json, and
# then runs the program, the tests or the benchmarks, or makes the Debian package.
#   ./build.sh run             build (preset release) and open Sumwick
#   ./build.sh test            build with -Werror (preset dev) and run every test
#   ./build.sh test-sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer (asan)
#   ./build.sh bench           build optimised (preset bench) and run the benchmarks
#   ./build.sh fuzz [seconds]  build the fuzz targets (preset fuzz, clang) and run each for that
#                              long (60 s unless given) on its corpus; any finding fails
#   ./build.sh package         make the Debian package build/sumwick_<version>_<arch>.deb
#   ./build.sh package-check   make it, install it with apt-get, try what it installed, remove it
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}
jobs=$(nproc)

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n
  # Qt Charts' CMake files need Qt OpenGL's, which Debian 12's qt6-charts-dev does not pull in.
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-wqy-microhei
  nodejs poppler-utils xvfb xauth openbox x11-utils
  cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev
  libqrencode-dev libzbar-dev zbar-tools
  dpkg-dev desktop-file-utils
  clang libclang-rt-14-dev
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The printer tests need the CUPS scheduler; start it where it is installed but not running.
start_printing_service() {
  lpstat -r 2>/dev/null | grep -q 'is running' && return 0
  [ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/cupsd ] || return 0
  /usr/sbin/cupsd
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && return 0
    sleep 0.1
  done
  echo "warning: the CUPS scheduler did not start; the printer tests will be skipped" >&2
}

configure_and_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

make_package() {
  configure_and_build release
  rm -f build/sumwick_*.deb
  cmake --build --preset release --target package
}

# Installs the package as a user would, checks what it installed, and removes it again.
check_package() {
  local deb
  deb=$(ls build/sumwick_*.deb)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  trap 'echo "package check failed: line $LINENO" >&2' ERR
  # The installed tool writes a worksheet with the questions that it lists as text.
  SOURCE_DATE_EPOCH=1573308309 /usr/bin/sumwick-sheet --seed 7 --count 20 --per-column 10 \
    --paper A4 -o "$scratch/sheet.pdf"
  pdfinfo "$scratch/sheet.pdf" | grep -E '^Page size: +842 x 595 pts \(A4\)' >/dev/null
  pdftotext "$scratch/sheet.pdf" "$scratch/sheet.txt"
  grep -q '题目数：20' "$scratch/sheet.txt"
  /usr/bin/sumwick-sheet --seed 7 --count 20 --format text -o "$scratch/questions.txt"
  grep -qF -- "$(head -1 "$scratch/questions.txt" | sed 's/=.*/=/')" "$scratch/sheet.txt"
  desktop-file-validate /usr/share/applications/sumwick.desktop
  for size in 16 32 48 64; do test -f "/usr/share/icons/hicolor/${size}x${size}/apps/sumwick.png"; done
  test -f /usr/share/icons/hicolor/scalable/apps/sumwick.svg
  zcat /usr/share/man/man1/sumwick-sheet.1.gz | grep '^\.TH SUMWICK-SHEET 1' >/dev/null
  # The installed program opens its main window and quits after the first paint.
  SUMWICK_STARTUP_PROBE=$(date +%s%N) QT_QPA_PLATFORM=offscreen HOME="$scratch" \
    timeout 60 /usr/bin/sumwick
  # It kept its history in a new database beside its settings, which the tool reads: in the
  # program's folder when it can be written (as root), else in the per-user folder.
  test -f "$scratch/.config/sumwick/sumwick.db" || test -f /usr/bin/data/sumwick.db
  HOME="$scratch" /usr/bin/sumwick-sheet --history >/dev/null
  "${sudo[@]}" apt-get remove -y -qq sumwick
  echo "The package $deb installs and works."
}

# Runs every fuzz target for $1 seconds on its seed corpus (fuzz/corpus/<name>) and the inputs
# that earlier runs found (build-fuzz/corpus/<name>), with its dictionary where it has one.
run_fuzzers() {
  local seconds=$1 name
  configure_and_build fuzz
  for name in ini_file settings_restore evaluator integer_reading recipe; do
    local found=build-fuzz/corpus/$name options=()
    mkdir -p "$found" build-fuzz/findings
    [ -f "fuzz/dictionaries/$name.dict" ] && options+=("-dict=fuzz/dictionaries/$name.dict")
    echo "Fuzzing $name for $seconds s"
    LSAN_OPTIONS=suppressions=fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build-fuzz/fuzz/fuzz_$name" "${options[@]}" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ \
      "$found" "fuzz/corpus/$name" 2>&1 | grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|NEW_FUNC'
  done
}

install_missing
case "$mode" in
  run)
    configure_and_build release
    exec build/app/sumwick
    ;;
  test)
    configure_and_build dev
    start_printing_service
    ctest --preset dev -j "$jobs"
    ;;
  test-sanitize)
    configure_and_build asan
    start_printing_service
    ctest --preset asan -j "$jobs"
    ;;
  bench)
    configure_and_build bench
    for b in build-bench/bench/*_bench; do "$b"; done
    ;;
  fuzz)
    run_fuzzers "${2:-60}"
    ;;
  package)
    make_package
    ;;
  package-check)
    make_package
    check_package
    ;;
  *)
    echo "usage: $0 run|test|test-sanitize|bench|fuzz [seconds]|package|package-check" >&2
    exit 2
    ;;
esac
