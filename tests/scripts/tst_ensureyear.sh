#!/usr/bin/env bash
# scripts/ensure-year.sh, the year step of scripts/run.sh, against a stand-in
# velto-year that records what it was asked: the year is created when its database
# or its row in DBStart.mdb is missing, left alone when both are there, and a failed
# read of DBStart.mdb (held by another workstation) is said and never stops the start.
set -uo pipefail
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0; failed=0

month=$(date +%-m); year=$(date +%Y)
if [ "$month" -lt 4 ]; then year=$((year - 1)); fi
next=$(printf '%02d' $(( (year + 1) % 100 )))

# The stand-in year tool: records its arguments, fails when asked to.
cat > "$work/velto-year" <<'TOOL'
#!/usr/bin/env bash
echo "$*" >> "$(dirname "$0")/calls"
[ -z "${FAKE_CREATE_FAILS:-}" ]
TOOL
chmod +x "$work/velto-year"
# A sqlite3 that cannot read, as under another workstation's lock.
mkdir "$work/lockedbin"
cat > "$work/lockedbin/sqlite3" <<'LOCKED'
#!/usr/bin/env bash
echo "Error: in prepare, database is locked (5)" >&2
exit 1
LOCKED
chmod +x "$work/lockedbin/sqlite3"

# case NAME START(none|listed|unlisted) DB(yes|no) READ(ok|fails) CREATE(ok|fails) => EXPECTED_CALLS EXPECTED_EXIT SAY
run_case() {
  local name="$1" start="$2" db="$3" read="$4" create="$5" want_calls="$6" want_exit="$7" want_say="$8"
  local home="$work/$name"
  mkdir -p "$home/DataBase"
  rm -f "$work/calls"
  if [ "$start" != none ]; then
    local rows=""
    [ "$start" = listed ] && rows="INSERT INTO DB_Years (minYear) VALUES ($year);"
    sqlite3 "$home/DataBase/DBStart.mdb" "CREATE TABLE DB_Years (minYear INTEGER); $rows"
  fi
  [ "$db" = yes ] && : > "$home/DataBase/DB${year}_${next}.mdb"
  local path="$PATH"
  [ "$read" = fails ] && path="$work/lockedbin:$PATH"
  local out code
  out=$(PATH="$path" FAKE_CREATE_FAILS=$([ "$create" = fails ] && echo 1) \
        VELTO_ADMIN_PASSWORD=secret bash "$script" "$home" "$work/velto-year" 2>&1)
  code=$?
  local calls
  calls=$(grep -c "^create $year-$next --folder $home\$" "$work/calls" 2>/dev/null)
  if [ "${calls:-0}" = "$want_calls" ] && [ "$code" = "$want_exit" ] && { [ -z "$want_say" ] || grep -q "$want_say" <<<"$out"; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: creates ${calls:-0} (want $want_calls), exit $code (want $want_exit), said: $out"
  fi
}

run_case fresh-folder     none     no  ok    ok    1 0 "Creating the financial year"
run_case listed-year      listed   yes ok    ok    0 0 ""
run_case unlisted-year    unlisted yes ok    ok    1 0 "Creating the financial year"
run_case listed-no-file   listed   no  ok    ok    1 0 ""
run_case refused-create   unlisted yes ok    fails 1 1 ""
run_case locked-list      listed   yes fails ok    0 0 "Could not read the list of years.*database is locked"
run_case locked-no-file   listed   no  fails fails 1 0 "was not created"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
