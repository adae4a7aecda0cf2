#!/bin/sh
# Lines nested far deeper than anyone types: lists and calls 100,000 deep are
# refused with an error of their own, and the lines after them still run; a
# join of 100,000 strings is no nesting and runs.
#   deep-lines.sh HOST WORK
set -eu
host=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# repeated TEXT N: TEXT written N times, without a line end.
repeated() {
  yes "$1" | head -n "$2" | tr -d '\n'
}
{
  printf 'put '; repeated '[' 100000; repeated ']' 100000; echo
  printf 'put '; repeated 'count(' 100000; repeated ')' 100000; echo
  printf 'put count('; repeated '[' 199; repeated ']' 199; echo ')'
  printf 'put count(["" '; repeated '& "a" ' 100000; echo '])'
  echo 'put "after"'
} >"$work/deep.lingo"

status=0
"$host" --dir "$work" "$work/deep.lingo" >"$work/output" 2>"$work/errors" || status=$?
printf -- '-- 1\n-- 1\n-- "after"\n' >"$work/output.expected"
printf '%s:1: lists and calls nested more than 200 deep\n%s:2: lists and calls nested more than 200 deep\n' \
  "$work/deep.lingo" "$work/deep.lingo" >"$work/errors.expected"
failed=0
diff -u "$work/output.expected" "$work/output" || failed=1
diff -u "$work/errors.expected" "$work/errors" || failed=1
if [ "$status" -ne 2 ]; then
  echo "exit status $status, expected 2"
  failed=1
fi
exit $failed
