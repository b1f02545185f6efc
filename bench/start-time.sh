#!/bin/sh
# Start to first frame with the theme pictures already cached, pinned on two cores with the
# software renderer (LP_NUM_THREADS=2), beside a process that starts and ends at once
# (--version) and the bare window of bench/BareWindowStart (the same window with one cleared
# frame: the floor under the app's figure) in the same run. Both log "first frame after N ms"
# counted from the process's start, the loading of shared libraries before main included; the
# first launch only fills the picture cache and is not counted. With a reference build (an older tree, say) its app runs alternately with this
# one in the same run, and the ratios are printed.
# Usage: bench/start-time.sh [BUILD_DIR] [RUNS] [REFERENCE_BUILD_DIR]
#        (CORES=0,1 by default; needs DISPLAY)
set -eu
build=${1:-build/dev}
runs=${2:-10}
ref=${3:-}
cores=${CORES:-0,1}
app="$build/app/auralume"
bare="$build/bench/BareWindowStart"
[ -x "$app" ] || { echo "no app at $app" >&2; exit 1; }
[ -x "$bare" ] || { echo "no bare window at $bare (build with AURALUME_BENCH=ON)" >&2; exit 1; }
[ -z "$ref" ] || [ -x "$ref/app/auralume" ] || { echo "no app at $ref/app/auralume" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 1; }
export LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Each app keeps its own settings and picture cache.
run() { taskset -c "$cores" "$1" --data-dir "$data/$2" --skip-intro "$3" "$4" 2>&1; }

# Waits until the pictures of every theme are in the cache (they are made one per frame).
run "$app" app --seconds 5 >/dev/null
[ -z "$ref" ] || run "$ref/app/auralume" ref --seconds 5 >/dev/null

now_ms() { echo $(($(date +%s%N) / 1000000)); }
first_line() { printf '%s\n' "$1" | sed -n 's/.*first frame after \([0-9]*\) ms.*/\1/p' | head -n 1; }
bare_ms=""
# One app's three figures of a run, appended to the lists named by $2: version, first, wall.
time_app() {
    t0=$(now_ms)
    taskset -c "$cores" "$1" --version >/dev/null
    t1=$(now_ms)
    out=$(run "$1" "$2" --frames 1)
    t2=$(now_ms)
    first=$(first_line "$out")
    [ -n "$first" ] || { echo "no first-frame line in the log of $1:" >&2; printf '%s\n' "$out" >&2; exit 1; }
    eval "${2}_version=\"\$${2}_version $((t1 - t0))\""
    eval "${2}_first=\"\$${2}_first $first\""
    eval "${2}_wall=\"\$${2}_wall $((t2 - t1))\""
}
app_version="" app_first="" app_wall="" ref_version="" ref_first="" ref_wall=""
i=0
while [ "$i" -lt "$runs" ]; do
    # Alternating which goes first keeps a drifting machine from favouring one of them.
    if [ -n "$ref" ] && [ $((i % 2)) -eq 1 ]; then time_app "$ref/app/auralume" ref; fi
    time_app "$app" app
    if [ -n "$ref" ] && [ $((i % 2)) -eq 0 ]; then time_app "$ref/app/auralume" ref; fi
    bare_out=$(taskset -c "$cores" "$bare" 2>&1)
    bare_first=$(first_line "$bare_out")
    [ -n "$bare_first" ] || { echo "the bare window failed:" >&2; printf '%s\n' "$bare_out" >&2; exit 1; }
    bare_ms="$bare_ms $bare_first"
    i=$((i + 1))
done

median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'runs %d on cores %s\n' "$runs" "$cores"
printf '%-44s %6s ms\n' "bare window, one cleared frame (reference)" "$(median "$bare_ms")"
if [ -z "$ref" ]; then
    printf '%-44s %6s ms\n' "--version process (reference)" "$(median "$app_version")"
    printf '%-44s %6s ms\n' "start to first frame (the app's own log)" "$(median "$app_first")"
    printf '%-44s %6s ms\n' "whole --frames 1 process, quit included" "$(median "$app_wall")"
    exit 0
fi
printf '%-44s %8s %8s %6s\n' "" "this" "ref" "ratio"
row() {
    a=$(median "$2")
    b=$(median "$3")
    printf '%-44s %5s ms %5s ms %6s\n' "$1" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
}
row "--version process" "$app_version" "$ref_version"
row "start to first frame (the app's own log)" "$app_first" "$ref_first"
row "whole --frames 1 process, quit included" "$app_wall" "$ref_wall"
