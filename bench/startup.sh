#!/usr/bin/env bash
# Times start-up: from starting the program to its first window painted,
# against a bare Qt Widgets program with one dialog and one list
# (build/startup_minimal), run alternately under the same X server.
#
#   bench/startup.sh [runs] [display]     defaults: 25 runs, display :67
#
# Needs a Release build in ./build and xvfb + openbox. Prints the median of
# each and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-25}
display=${2:-:67}
program=build/pilestab
minimal=build/startup_minimal
for exe in "$program" "$minimal"; do
    [ -x "$exe" ] || { echo "missing $exe: build first (./scripts/test)" >&2; exit 1; }
done

started_x=""
if ! DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    started_x=$!
    for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display openbox >/dev/null 2>&1 &
    started_wm=$!
    sleep 0.5
fi
cleanup() {
    [ -n "$started_x" ] || return 0
    kill "$started_wm" 2>/dev/null || true
    kill "$started_x" 2>/dev/null || true
}
trap cleanup EXIT

# Milliseconds from start to exit after the first paint.
time_one() {
    local t0 t1
    t0=$(date +%s%N)
    DISPLAY=$display QT_QPA_PLATFORM=xcb PILESTAB_EXIT_AFTER_FIRST_PAINT=1 "$1" </dev/null >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One warm-up run each fills the file caches.
time_one "$minimal" >/dev/null
time_one "$program" >/dev/null
: >"${TMPDIR:-/tmp}/startup_minimal.$$"
: >"${TMPDIR:-/tmp}/startup_program.$$"
for _ in $(seq "$runs"); do
    time_one "$minimal" >>"${TMPDIR:-/tmp}/startup_minimal.$$"
    time_one "$program" >>"${TMPDIR:-/tmp}/startup_program.$$"
done
m=$(median <"${TMPDIR:-/tmp}/startup_minimal.$$")
p=$(median <"${TMPDIR:-/tmp}/startup_program.$$")
rm -f "${TMPDIR:-/tmp}/startup_minimal.$$" "${TMPDIR:-/tmp}/startup_program.$$"
awk -v m="$m" -v p="$p" -v n="$runs" 'BEGIN {
    printf "runs %d each, medians: minimal %.1f ms, pilestab %.1f ms, ratio %.2f\n", n, m / 1000, p / 1000, p / m }'
