#!/usr/bin/env bash
# Sets up, builds, creates a local program folder with a start database and the
# current financial year's database when the year is not there or not listed yet
# (scripts/ensure-year.sh), then starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
HOME_DIR="${VELTO_HOME:-$PWD/local}"
export VELTO_HOME="$HOME_DIR"
bash scripts/ensure-year.sh "$HOME_DIR" build/bin/velto-year
exec build/bin/velto --folder "$HOME_DIR" "$@"
