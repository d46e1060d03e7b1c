#!/usr/bin/env bash
# Writes core/print/shipped_templates.txt: the SHA-256 of every version of every
# print template (Xl/*.tpl) the history holds, and of the templates as they stand,
# a line "DIGEST  NAME.tpl" each, sorted. The upgrade of a program folder made before
# the folder recorded what it copied tells an untouched copy (one of these) from one
# the user changed. Folders made since then keep a record of their own, so the list
# only needs the versions of before it; running the script again adds later ones.
set -euo pipefail
cd "$(dirname "$0")/.."
out=core/print/shipped_templates.txt
{
  for c in $(git rev-list HEAD -- Xl); do
    git ls-tree "$c" Xl/ | awk '$4 ~ /\.tpl$/ {print $3, $4}'
  done | sort -u | while read -r blob path; do
    printf '%s  %s\n' "$(git cat-file blob "$blob" | sha256sum | cut -d' ' -f1)" "${path#Xl/}"
  done
  for f in Xl/*.tpl; do
    printf '%s  %s\n' "$(sha256sum < "$f" | cut -d' ' -f1)" "${f#Xl/}"
  done
} | sort -u -k2,2 -k1,1 > "$out"
echo "$(wc -l < "$out") template versions in $out"
