#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and integration tests, the render
# tests on a virtual display, then the same tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, and a short run of the
# libFuzzer harnesses of the parsers that read outside input, and finally the tests that need
# no display or sound server again on an ARM64 build, under emulation.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

./scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
export CTEST_OUTPUT_ON_FAILURE=1
export LIBGL_ALWAYS_SOFTWARE=1

step() { printf '\n==== %s\n' "$*"; }

step "format check"
mapfile -t sources < <(git ls-files '*.h' '*.cpp')
clang-format --dry-run --Werror "${sources[@]}"

# Services the tests need: a virtual display for the render tests and a sound server with a
# null sink for the capture tests. Both are ours and stopped on exit.
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  ./scripts/test-sound-server.sh stop >/dev/null 2>&1 || true
}
trap cleanup EXIT
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X$n-lock" ]; then DISPLAY_NUM=$n; break; fi
done
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp >/tmp/auralume-xvfb.log 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
# A server of this run's own, so parallel runs never share (or stop) each other's.
export AURALUME_PULSE_DIR=${AURALUME_PULSE_DIR:-/tmp/auralume-pulse-$$}
if server=$(./scripts/test-sound-server.sh start); then
  export "$server"
else
  echo "no sound server: capture tests will skip"
fi

build() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DAURALUME_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

step "build (warnings are errors)"
build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "tests"
ctest --test-dir build/test -j "$JOBS" --timeout 300
step "render tests with OpenGL ES 3.0 shaders"
AURALUME_GL=gles ctest --test-dir build/test -L render_tests -j "$JOBS" --timeout 300

step "AddressSanitizer + UndefinedBehaviorSanitizer build"
build build/asan -DCMAKE_BUILD_TYPE=Debug -DAURALUME_SANITIZE=asan -DAURALUME_BENCH=OFF
step "tests under ASan+UBSan"
# intercept_tls_get_addr=0 as the test binaries set it themselves (tests/support/TestMain.cpp),
# for the app they start: its leak checker would otherwise now and then crash at exit.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan -j "$JOBS" --timeout 600

step "ThreadSanitizer build"
build build/tsan -DCMAKE_BUILD_TYPE=Debug -DAURALUME_SANITIZE=tsan -DAURALUME_BENCH=OFF
step "threaded tests under TSan"
TSAN_OPTIONS="halt_on_error=1 suppressions=$ROOT/scripts/tsan.supp" ctest --test-dir build/tsan -j "$JOBS" --timeout 600 -L 'threaded|audio_tests|library_tests|playback_tests|sound_server_tests'

step "fuzzers on the parsers of outside input (20 s each)"
./scripts/run-fuzzers.sh 20

# The phones' architecture: the whole tree cross-built for ARM64 (cmake/aarch64-linux-gnu.cmake)
# and every test that needs neither a display nor a sound server run under qemu-user.
arm64_start=$SECONDS
step "ARM64 cross build (warnings are errors)"
build build/arm64 -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAURALUME_BENCH=OFF \
  -DAURALUME_HOST_SONGSYNTH="$ROOT/build/test/tools/songsynth"
step "ARM64 tests under emulation"
env -u DISPLAY -u PULSE_SERVER ctest --test-dir build/arm64 -j "$JOBS" --timeout 900 \
  -LE '^(render_tests|sound_server_tests)$'
echo "ARM64 build and tests: $((SECONDS - arm64_start)) s"

step "all tests passed"
