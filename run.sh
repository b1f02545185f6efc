#!/usr/bin/env bash
# Installs what is missing, builds, and starts Auralume. Arguments go to the app (--help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DAURALUME_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/app/auralume "$@"
