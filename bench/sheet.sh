#!/usr/bin/env bash
# The whole `pilestab sheet` of the largest design (50 m, 10 layers, 20
# columns) as a process, against its floor: build/sheet_floor drawing the
# same texts and lines straight onto a PDF (recorded once before timing),
# taken in turn so that both see the same load.
#   bench/sheet.sh [RUNS] [DESIGN]   (default 10 and examples/largest.json; needs GNU time)
# Prints the medians, their ratio, the slowest sheet and the largest peak
# resident memory, and fails when the sheet's median passes 300 ms or the
# memory 80 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
design=${2:-examples/largest.json}
program=./build/pilestab
floor=./build/sheet_floor
[ -x "$program" ] && [ -x "$floor" ] || { echo "build first: ./scripts/test" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$floor" --record "$design" "$out/ops.txt" 2> /dev/null
sheet_times=() floor_times=() peak=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out/rss" "$program" sheet "$design" -o "$out/sheet.pdf" --values "$out/values.json"
  end=$(date +%s%N)
  sheet_times+=($(( (end - start) / 1000000 )))
  rss=$(tail -n 1 "$out/rss")
  [ "$rss" -gt "$peak" ] && peak=$rss
  start=$(date +%s%N)
  # Under GNU time as well, so that both pay for the same wrapper.
  /usr/bin/time -f '%M' -o "$out/floor-rss" "$floor" "$out/ops.txt" "$out/floor.pdf" 2> /dev/null
  end=$(date +%s%N)
  floor_times+=($(( (end - start) / 1000000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
sheet=$(median "${sheet_times[@]}")
floor_median=$(median "${floor_times[@]}")
slowest=$(printf '%s\n' "${sheet_times[@]}" | sort -n | tail -n 1)
echo "sheet of $design: $runs runs, median ${sheet} ms (slowest ${slowest} ms), floor ${floor_median} ms," \
     "ratio $(awk -v s="$sheet" -v f="$floor_median" 'BEGIN {printf "%.2f", s / f}'), peak memory $(( peak / 1024 )) MB"
awk -v s="$sheet" 'BEGIN {exit !(s < 300)}' && [ "$peak" -lt $(( 80 * 1024 )) ]
