#!/bin/bash
# ctest of an ASan build. After the tests, LeakSanitizer's tracer stops every thread to look for
# leaks, and now and then it crashes on one the GL driver keeps ("Tracer caught signal",
# "LeakSanitizer has encountered a fatal error") although the test itself passed. Such tests, and
# only those, run again, at most twice; a leak found, a sanitizer report or a failed test stands.
# Usage: scripts/ctest-asan.sh BUILD_DIR [ctest arguments...]
set -u
dir=$1
shift
log=$dir/Testing/Temporary/LastTest.log
failed=$dir/Testing/Temporary/LastTestsFailed.log

# Whether every failed test of the last run passed and then had the checker crash.
only_checker_crashes() {
  [ -s "$failed" ] && [ -s "$log" ] || return 1
  local crashed line name
  crashed=$(awk '
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; passed = 0; tracer = 0; report = 0; next }
    /^\[  PASSED  \]/ { passed = 1 }
    /LeakSanitizer has encountered a fatal error/ { tracer = 1 }
    /ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:/ { report = 1 }
    /^Test Failed\./ { if (passed && tracer && !report) print name }
  ' "$log")
  while IFS= read -r line; do
    name=${line#*:}
    if ! grep -qxF -- "$name" <<<"$crashed"; then
      echo "failed under ASan: $name"
      return 1
    fi
  done <"$failed"
}

ctest --test-dir "$dir" "$@" && exit 0
for attempt in 1 2; do
  only_checker_crashes || exit 1
  echo "the leak checker crashed after these tests passed; running them again ($attempt of 2):"
  sed 's/^/  /' "$failed"
  ctest --test-dir "$dir" "$@" --rerun-failed && exit 0
done
exit 1
