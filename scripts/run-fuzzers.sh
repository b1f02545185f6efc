#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS (default 20) on a copy of
# its seed corpus, so the committed corpus only changes by hand. Any finding fails the run; its
# input is left in build/fuzz/findings/ to be added to tests/fuzz/corpus/<harness>/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-20}
BUILD=build/fuzz
cmake -S tests/fuzz -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" >/dev/null
mkdir -p "$BUILD/findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for pair in StoreParserFuzz:store ScriptParserFuzz:script RichTextFuzz:richtext Mp3DecoderFuzz:mp3; do
  harness=${pair%%:*}
  corpus=${pair##*:}
  cp -r "tests/fuzz/corpus/$corpus" "$work/$corpus"
  if "$BUILD/$harness" "$work/$corpus" -max_total_time="$SECONDS_EACH" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$BUILD/findings/$harness-" \
       >"$BUILD/$harness.log" 2>&1; then
    echo "$harness: $(grep -c . <(ls "$work/$corpus")) inputs, no finding"
  else
    echo "$harness: FINDING (see $BUILD/$harness.log and $BUILD/findings/)"
    tail -30 "$BUILD/$harness.log"
    status=1
  fi
done
exit $status
