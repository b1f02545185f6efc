#!/bin/sh
# Start to first frame with the theme pictures already cached, pinned on two cores with the
# software renderer (LP_NUM_THREADS=2), beside a process that starts and ends at once
# (--version) and the bare window of bench/BareWindowStart (the same window with one cleared
# frame: the floor under the app's figure) in the same run. Both log "first frame after N ms"
# from their own start; the first launch only fills the picture cache and is not counted.
# Usage: bench/start-time.sh [BUILD_DIR] [RUNS]   (CORES=0,1 by default; needs DISPLAY)
set -eu
build=${1:-build/dev}
runs=${2:-10}
cores=${CORES:-0,1}
app="$build/app/auralume"
bare="$build/bench/BareWindowStart"
[ -x "$app" ] || { echo "no app at $app" >&2; exit 1; }
[ -x "$bare" ] || { echo "no bare window at $bare (build with AURALUME_BENCH=ON)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 1; }
export LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { taskset -c "$cores" "$app" --data-dir "$data" --skip-intro "$@" 2>&1; }

# Waits until the pictures of every theme are in the cache (they are made one per frame).
run --seconds 5 >/dev/null

now_ms() { echo $(($(date +%s%N) / 1000000)); }
first_line() { printf '%s\n' "$1" | sed -n 's/.*first frame after \([0-9]*\) ms.*/\1/p' | head -n 1; }
version_ms=""
bare_ms=""
first_ms=""
wall_ms=""
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now_ms)
    taskset -c "$cores" "$app" --version >/dev/null
    t1=$(now_ms)
    out=$(run --frames 1)
    t2=$(now_ms)
    first=$(first_line "$out")
    [ -n "$first" ] || { echo "no first-frame line in the log:" >&2; printf '%s\n' "$out" >&2; exit 1; }
    bare_out=$(taskset -c "$cores" "$bare" 2>&1)
    bare_first=$(first_line "$bare_out")
    [ -n "$bare_first" ] || { echo "the bare window failed:" >&2; printf '%s\n' "$bare_out" >&2; exit 1; }
    bare_ms="$bare_ms $bare_first"
    version_ms="$version_ms $((t1 - t0))"
    first_ms="$first_ms $first"
    wall_ms="$wall_ms $((t2 - t1))"
    i=$((i + 1))
done

median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'runs %d on cores %s\n' "$runs" "$cores"
printf '%-44s %6s ms\n' "--version process (reference)" "$(median "$version_ms")"
printf '%-44s %6s ms\n' "bare window, one cleared frame (reference)" "$(median "$bare_ms")"
printf '%-44s %6s ms\n' "start to first frame (the app's own log)" "$(median "$first_ms")"
printf '%-44s %6s ms\n' "whole --frames 1 process, quit included" "$(median "$wall_ms")"
