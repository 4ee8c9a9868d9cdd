#!/bin/sh
# Runs sumwick-sheet and the bare Qt program (bare_qt_sheet) on the same four jobs in paired turns
# (A B A B ...), each a whole process, and prints for each job the median CPU time (user + system)
# and peak memory of both, their spread (lowest–highest) and the ratio of the medians, with the
# page counts and file sizes.
#   bench/compare_with_bare_qt.sh [build dir, default build-bench] [turns, default 7]
set -eu
build=${1:-build-bench}
turns=${2:-7}
sheet=$build/cli/sumwick-sheet
bare=$build/bench/bare_qt_sheet
for program in "$sheet" "$bare"; do
  [ -x "$program" ] || { echo "missing $program (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=1
while [ $i -le 40 ]; do echo "学生$i"; i=$((i + 1)); done > "$work/names.txt"

# job name | sumwick-sheet arguments | bare_qt_sheet arguments
jobs='100 questions|--count 100|--count 100
10,000 questions|--count 10000|--count 10000 --strips 5
40 named sheets + answer pages|--count 100 --names NAMES --answer-key|--count 100 --sheets 40 --names --answer-key
200 sheets x 100 questions|--count 100 --sheets 200|--count 100 --sheets 200'

. "$(dirname "$0")/whole_process.sh"

printf '%-32s | %-24s | %-24s | %-5s | %s\n' job "sumwick-sheet ms (MB)" "bare Qt ms (MB)" ratio "pages, size"
echo "$jobs" | while IFS='|' read -r name a b; do
  a=$(echo "$a" | sed "s|NAMES|$work/names.txt|")
  rm -f "$work/a" "$work/b"
  t=0
  while [ $t -lt "$turns" ]; do
    # shellcheck disable=SC2086
    measure "$work/a" "$sheet" --seed 7 $a -o "$work/a.pdf"
    # shellcheck disable=SC2086
    measure "$work/b" "$bare" $b -o "$work/b.pdf"
    t=$((t + 1))
  done
  set -- $(stats "$work/a" 1) $(stats "$work/a" 2) $(stats "$work/b" 1) $(stats "$work/b" 2)
  pa=$(pdfinfo "$work/a.pdf" 2>/dev/null | awk '/^Pages/ { print $2 }')
  pb=$(pdfinfo "$work/b.pdf" 2>/dev/null | awk '/^Pages/ { print $2 }')
  sa=$(stat -c %s "$work/a.pdf"); sb=$(stat -c %s "$work/b.pdf")
  printf '%-32s | %4.0f (%.0f-%.0f) %3.0f MB | %4.0f (%.0f-%.0f) %3.0f MB | %.2fx | %s/%s pages, %d/%d KB (%.2fx)\n' \
    "$name" "$1" "$2" "$3" "$(echo "$4" | awk '{ print $1 / 1024 }')" \
    "$7" "$8" "$9" "$(echo "${10}" | awk '{ print $1 / 1024 }')" \
    "$(echo "$1 $7" | awk '{ print $1 / $2 }')" "$pa" "$pb" $((sa / 1024)) $((sb / 1024)) \
    "$(echo "$sa $sb" | awk '{ print $1 / $2 }')"
done
