#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero when any test fails.
# Prints the wall-clock time of the build and of the tests at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/build.sh || { echo "Build failed after $((SECONDS - start)) s (wall clock)"; exit 1; }
built=$SECONDS
echo "Build: $((built - start)) s (wall clock)"
cd build
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
echo "Build: $((built - start)) s, tests: $((SECONDS - built)) s (wall clock)"
exit "$status"
