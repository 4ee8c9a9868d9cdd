#!/bin/sh
# Runs preview_bench --app (the print preview of a 40-pupil class set with answer pages) and
# preview_bench --bare (a bare Qt preview of the same pages) in paired turns (A B A B ...), each a
# whole process, and prints the median time to the preview window shown and to its first page
# painted (CPU time of the process, and wall time), their spread (lowest–highest) and the ratio
# of the medians.
#   bench/compare_preview_with_bare_qt.sh [build dir, default build-bench] [turns, default 9]
set -eu
build=${1:-build-bench}
turns=${2:-9}
bench=$build/bench/preview_bench
if [ ! -x "$bench" ]; then
  echo "missing $bench (cmake --preset bench && cmake --build --preset bench --target preview_bench)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
t=0
while [ $t -lt "$turns" ]; do
  "$bench" --app 2>/dev/null >> "$work/a"
  "$bench" --bare 2>/dev/null >> "$work/b"
  t=$((t + 1))
done

. "$(dirname "$0")/whole_process.sh"

printf '%-16s | %-16s | %-16s | %s\n' "$turns turns" "Sumwick ms" "bare Qt ms" "ratio of the medians"
for row in "shown, CPU|1" "painted, CPU|2" "shown, wall|3" "painted, wall|4"; do
  name=${row%|*}; column=${row#*|}
  set -- $(stats "$work/a" "$column") $(stats "$work/b" "$column")
  printf '%-16s | %4.0f (%3.0f-%3.0f)  | %4.0f (%3.0f-%3.0f)  | %.2fx\n' "$name" "$1" "$2" "$3" "$4" "$5" \
    "$6" "$(echo "$1 $4" | awk '{ print $1 / $2 }')"
done
echo "(median, lowest-highest)"
printf 'pages: %s (Sumwick), %s (bare Qt)\n' "$(cut -d' ' -f5 "$work/a" | sort -u | tr '\n' ' ')" \
  "$(cut -d' ' -f5 "$work/b" | sort -u | tr '\n' ' ')"
