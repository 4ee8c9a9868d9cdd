#!/bin/sh
# Runs sumwick-sheet on one sheet of 100 questions of each kind that prints a form or a layout of
# its own, beside the 100-question four-operations sheet of the same layout (table or practice),
# in paired turns (A B A B ...), each a whole process, and prints the median CPU time (user +
# system) of both, the spread (lowest–highest), the ratio of the medians and the pages printed.
#   bench/compare_types_with_grid_sheet.sh [build dir, default build-bench] [turns, default 7]
set -eu
build=${1:-build-bench}
turns=${2:-7}
sheet=$build/cli/sumwick-sheet
[ -x "$sheet" ] || { echo "missing $sheet (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/whole_process.sh"

presets='g1-add20 add3-vertical g2-divrem-vertical g3-3d-vertical g3-mul2-vertical
g4-mul3x2-vertical g4-div2-vertical g4-mixed g4-smart g3-frac g5-decmul-vertical
g5-decdiv-vertical g5-equation g6-fracmixed g6-ratio pre-count pre-compare'

printf '%-20s | %-8s | %-16s | %-16s | %-5s | %s\n' kind layout "kind ms" "four operations" ratio pages
for layout in grid practice; do
  for preset in $presets; do
    rm -f "$work/a" "$work/b"
    t=0
    while [ $t -lt "$turns" ]; do
      measure "$work/a" "$sheet" --seed 7 --layout "$layout" --preset "$preset" -o "$work/a.pdf"
      measure "$work/b" "$sheet" --seed 7 --layout "$layout" -o "$work/b.pdf"
      t=$((t + 1))
    done
    set -- $(stats "$work/a" 1) $(stats "$work/b" 1)
    pa=$(pdfinfo "$work/a.pdf" 2>/dev/null | awk '/^Pages/ { print $2 }')
    pb=$(pdfinfo "$work/b.pdf" 2>/dev/null | awk '/^Pages/ { print $2 }')
    printf '%-20s | %-8s | %4.0f (%3.0f-%3.0f) | %4.0f (%3.0f-%3.0f) | %.2fx | %s/%s\n' "$preset" \
      "$layout" "$1" "$2" "$3" "$4" "$5" "$6" "$(echo "$1 $4" | awk '{ print $1 / $2 }')" "$pa" "$pb"
  done
done
echo "(median, lowest-highest; pages: the kind's/the four operations')"
