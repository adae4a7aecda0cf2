#!/bin/sh
# Runs the examples of a reference page through the host program, in page
# order, as one message-window session, and compares what the program prints
# with what the page shows.
#   run-examples.sh HOST PAGE WORK
# An example is a fenced block marked "lingo". In it, a line that begins with
# "put ", with "NAME = " or with "NAME(" is a statement; any other non-empty
# line is printed output. The place in the engine's source that a report line
# "thrown from ..." names, and the time of a log line, are not compared.
set -eu
host=$1
page=$2
work=$3
name=$(basename "$page")

rm -rf "$work"
mkdir -p "$work"
# Each example first prints its line number, so that a difference names it.
awk -v script="$work/examples.lingo" -v expected="$work/examples.expected" -v name="$name" '
  /^```lingo[ \t]*$/ {
    inExample = 1
    marker = "\"" name " line " NR "\""
    print "put " marker > script
    print "-- " marker > expected
    next
  }
  /^```/ { inExample = 0; next }
  !inExample || /^[ \t]*$/ { next }
  /^put / || /^[A-Za-z_][A-Za-z0-9_]* = / || /^[A-Za-z_][A-Za-z0-9_]*\(/ { print > script; next }
  { print > expected }
' "$page"

status=0
(cd "$work" && "$host" --dir "$work" examples.lingo) >"$work/output" 2>"$work/errors" || status=$?
sed -e 's/^    thrown from .*/    thrown from .../' \
    -e 's/^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] /YYYY-MM-DD hh:mm:ss /' \
    "$work/output" >"$work/examples.actual"

failed=0
if ! diff -u "$work/examples.expected" "$work/examples.actual"; then
  echo "the examples of $name print other output than the page shows (- page, + program)"
  failed=1
fi
if [ -s "$work/errors" ]; then
  echo "unexpected standard error:"
  cat "$work/errors"
  failed=1
fi
if [ "$status" -ne 0 ]; then
  echo "exit status $status, expected 0"
  failed=1
fi
exit $failed
