#!/usr/bin/env bash
# Sets up, builds, creates a local program folder with a start database and the
# current financial year's database when the year is not there or not listed yet,
# then starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
HOME_DIR="${VELTO_HOME:-$PWD/local}"
export VELTO_HOME="$HOME_DIR"
month=$(date +%-m); year=$(date +%Y)
if [ "$month" -lt 4 ]; then year=$((year - 1)); fi
fy="$year-$(printf '%02d' $(( (year + 1) % 100 )))"
db="$HOME_DIR/DataBase/DB${year}_$(printf '%02d' $(( (year + 1) % 100 ))).mdb"
# A create killed before it listed the year leaves its database unlisted; the next
# create finishes it.
listed=0
if [ -f "$HOME_DIR/DataBase/DBStart.mdb" ]; then
  listed=$(sqlite3 -readonly -cmd ".timeout 8000" "$HOME_DIR/DataBase/DBStart.mdb" \
    "SELECT COUNT(*) FROM DB_Years WHERE minYear = $year" 2>/dev/null || echo 0)
fi
if [ ! -f "$db" ] || [ "$listed" = 0 ]; then
  echo "Creating the financial year $fy in $HOME_DIR"
  if [ -n "${VELTO_ADMIN_PASSWORD:-}" ]; then
    printf '%s\n' "$VELTO_ADMIN_PASSWORD" | build/bin/velto-year create "$fy" --folder "$HOME_DIR"
  else
    build/bin/velto-year create "$fy" --folder "$HOME_DIR"
  fi
fi
exec build/bin/velto --folder "$HOME_DIR" "$@"
