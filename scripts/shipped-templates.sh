#!/usr/bin/env bash
# Writes core/print/shipped_templates.txt: the SHA-256 of every version of every
# print template (Xl/*.tpl) the history holds, and of the templates as they stand,
# a line "DIGEST  NAME.tpl" each, sorted. The upgrade of a program folder made before
# the folder recorded what it copied tells an untouched copy (one of these) from one
# the user changed. Folders made since then keep a record of their own; the list
# still has to hold the current version of every template (a test checks it), so
# run this after every change to a template, from the top of a full clone:
#
#   scripts/shipped-templates.sh
#
# and commit the list with the templates. Lines already in the list are kept: a
# version once shipped stays shipped, whatever the history now holds.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
  echo "A shallow clone lacks the earlier template versions: run 'git fetch --unshallow' first." >&2
  exit 1
fi
out=core/print/shipped_templates.txt
tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  [ -f "$out" ] && grep -E '^[0-9a-f]{64}  [^ ]+\.tpl$' "$out" || true
  for c in $(git rev-list HEAD -- Xl); do
    git ls-tree "$c" Xl/ | awk '$4 ~ /\.tpl$/ {print $3, $4}'
  done | sort -u | while read -r blob path; do
    printf '%s  %s\n' "$(git cat-file blob "$blob" | sha256sum | cut -d' ' -f1)" "${path#Xl/}"
  done
  for f in Xl/*.tpl; do
    printf '%s  %s\n' "$(sha256sum < "$f" | cut -d' ' -f1)" "${f#Xl/}"
  done
} | LC_ALL=C sort -u -k2,2 -k1,1 > "$tmp"
chmod 644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "$(wc -l < "$out") template versions in $out"
