#!/usr/bin/env bash
# Times `pilestab check` on the largest design as a whole process against
# `pilestab --help`, the cost of starting the program at all, in turn, and
# prints both medians and their ratio.
#   bench/check.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
bin=build/pilestab
design=examples/largest.json
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
elapsed_us() {
    local start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1 || true
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}
help_times=() check_times=()
for ((i = 0; i < runs; ++i)); do
    help_times+=("$(elapsed_us "$bin" --help)")
    check_times+=("$(elapsed_us "$bin" check "$design")")
done
h=$(printf '%s\n' "${help_times[@]}" | median)
c=$(printf '%s\n' "${check_times[@]}" | median)
echo "pilestab --help: median ${h} us; pilestab check $design: median ${c} us; ratio $(awk -v c="$c" -v h="$h" 'BEGIN {printf "%.2f", c / h}')"
