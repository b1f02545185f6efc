#!/usr/bin/env bash
# Soak run: the app headless for HOURS of wall time with a sample song on repeat and the automatic
# transitions stepping through the themes every 3 s of game time (frames are unpaced, so game
# time runs many times faster than the clock). Every 10 s the app writes its memory and slowest
# frame (--stats); at the end this prints the trend: memory growth per hour after a minute of
# warm-up, and the worst frame after warm-up.
#   tools/soak.sh HOURS [APP]     (APP defaults to build/dev/app/auralume)
set -euo pipefail
cd "$(dirname "$0")/.."
HOURS=${1:?usage: tools/soak.sh HOURS [APP]}
APP=${2:-build/dev/app/auralume}
WARMUP=${SOAK_WARMUP_SECONDS:-60}
work=$(mktemp -d /tmp/auralume-soak-XXXXXX)
data="$work/data"
mkdir -p "$data"
# Repeat the song (mode 1); slideshow in list order at the shortest interval.
printf 'auralume-store 1\ni\tKARV_AV3_REPEAT_STATE\t1\nend\t1\n' >"$data/engine_prefs.kv"
printf 'auralume-store 1\ni\tKARV_AV3_TRANSITION_STATE\t1\nf\tKARV_AV3_TRANSITION_TIME\t0\nend\t2\n' \
  >"$data/file_prefs.kv"
# The slideshow waits while the interface shows: play the first sample song, then hide it.
cat >"$work/script.txt" <<SCRIPT
0.3 click Canvas/_Panel_UI/_Btn_List
0.5 click Canvas/_MP3List/_MP3ListSampleSongButton
0.7 click Canvas/_MP3List/_MP3ListSampleSongScrollView/Content/SongEntry_0
1.5 key escape
SCRIPT
echo "soak: $HOURS h, data and stats in $work"
seconds=$(awk -v h="$HOURS" 'BEGIN { printf "%d", h * 3600 }')
rc=0
timeout -s TERM "$seconds" "$APP" --headless --skip-intro --data-dir "$data" \
  --script "$work/script.txt" --seconds 1e9 --stats "$work/stats.txt" 2>"$work/stderr.log" || rc=$?
# timeout's 124 is the planned end; the app itself quits 0 on SIGTERM.
if [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]; then
  echo "soak: the app ended with status $rc (see $work/stderr.log)"
  exit 1
fi
awk -v warm="$WARMUP" '
  $1 >= warm {
    if (!n) { t0 = $1; r0 = $4 }
    t1 = $1; r1 = $4; n++
    if ($5 > worst) worst = $5
    if ($4 > peak) peak = $4
  }
  END {
    if (n < 2) { print "soak: too short to show a trend"; exit 1 }
    hours = (t1 - t0) / 3600
    printf "soak: %.2f h after warm-up, %d samples, game time %s s\n", hours, n, game
    printf "memory: %.1f MiB -> %.1f MiB (peak %.1f), %+.2f%% over the run, %+.2f MiB per hour\n",
           r0, r1, peak, (r1 - r0) / r0 * 100, (r1 - r0) / hours
    printf "worst frame after warm-up: %.1f ms\n", worst
  }
  { game = $2 }' "$work/stats.txt"
