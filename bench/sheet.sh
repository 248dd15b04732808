#!/usr/bin/env bash
# The whole `pilestab sheet` of the largest design (50 m, 10 layers, 20
# columns) as a process: wall time and peak memory over several runs.
#   bench/sheet.sh [RUNS]        (default 10; needs ./build/pilestab and GNU time)
# Prints the median and the slowest wall time and the largest peak resident
# memory, and fails when the median passes 300 ms or the memory 80 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
program=./build/pilestab
design=examples/largest.json
[ -x "$program" ] || { echo "build first: ./scripts/test" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
times=() peak=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out/rss" "$program" sheet "$design" -o "$out/sheet.pdf" --values "$out/values.json"
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  rss=$(tail -n 1 "$out/rss")
  [ "$rss" -gt "$peak" ] && peak=$rss
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
slowest=${sorted[$(( runs - 1 ))]}
pages=$(grep -o '"window"' "$out/values.json" | wc -l)
echo "sheet of $design: $runs runs, median ${median} ms, slowest ${slowest} ms, peak memory $(( peak / 1024 )) MB ($((pages)) numbered pages)"
[ "$median" -lt 300 ] && [ "$peak" -lt $(( 80 * 1024 )) ]
