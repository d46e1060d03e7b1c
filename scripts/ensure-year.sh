#!/usr/bin/env bash
# Makes sure the program folder holds the current financial year: creates it with
# velto-year when its database is missing, or when the start database does not list it
# (a create killed before it listed the year; the next create finishes it).
# A failed read of the year list is said and never stops the program from starting:
# another workstation's velto-year can hold DBStart.mdb longer than the wait.
# Usage: ensure-year.sh FOLDER VELTO_YEAR_PROGRAM
set -uo pipefail
home_dir="$1"
velto_year="$2"
month=$(date +%-m); year=$(date +%Y)
if [ "$month" -lt 4 ]; then year=$((year - 1)); fi
next=$(printf '%02d' $(( (year + 1) % 100 )))
fy="$year-$next"
db="$home_dir/DataBase/DB${year}_${next}.mdb"
start_db="$home_dir/DataBase/DBStart.mdb"

create_year() {
  echo "Creating the financial year $fy in $home_dir"
  if [ -n "${VELTO_ADMIN_PASSWORD:-}" ]; then
    # A here-string, not a pipe: a velto-year that ends without reading the password
    # would otherwise leave the pipe's writer killed by SIGPIPE, and pipefail would
    # report that instead of velto-year's own exit code.
    "$velto_year" create "$fy" --folder "$home_dir" <<<"$VELTO_ADMIN_PASSWORD"
  else
    "$velto_year" create "$fy" --folder "$home_dir"
  fi
}

if [ ! -f "$start_db" ]; then
  create_year
  exit $?
fi
if listed=$(sqlite3 -readonly -cmd ".timeout 8000" "$start_db" \
    "SELECT COUNT(*) FROM DB_Years WHERE minYear = $year" 2>&1); then
  if [ ! -f "$db" ] || [ "$listed" = 0 ]; then
    create_year
    exit $?
  fi
  exit 0
fi
echo "Could not read the list of years in $start_db (${listed:-no answer}); the year $fy" \
  "is not created now. Starting the program: run this again once the database is free," \
  "or 'velto-year check --folder $home_dir'." >&2
if [ ! -f "$db" ]; then
  # Nothing to lose by trying: a create that cannot write says so and the program
  # still starts with the years it has.
  create_year || echo "The year $fy was not created." >&2
fi
exit 0
