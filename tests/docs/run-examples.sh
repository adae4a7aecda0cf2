#!/bin/sh
# Runs the examples of a reference page through the host program, in page
# order, as one message-window session, and compares what the program prints
# with what the page shows. Given the method table, it also checks that the
# page has a "## ... handlers" section for each of its groups and a "### NAME"
# entry for each of its handlers, in the table's order.
#   run-examples.sh HOST PAGE WORK [METHOD_TABLE]
# An example is a fenced block marked "lingo". In it, a line that begins with
# "put ", with "NAME = " or with "NAME(" is a statement; any other non-empty
# line is printed output. The place in the engine's source that a report line
# "thrown from ..." names, and the time of a log line, are not compared.
set -eu
host=$1
page=$2
work=$3
table=${4:-}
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
if [ -n "$table" ]; then
  sed -n -e 's/^ *HEADING("\(.*\)").*/group \1/p' \
         -e 's/^ *HANDLER([0-9]*, "[^"]*", \([A-Za-z]*\),.*/handler \1/p' "$table" >"$work/table.entries"
  sed -n -e 's/^## \(.* handlers\)$/group \1/p' -e 's/^### \([A-Za-z]*\)$/handler \1/p' "$page" |
    awk '{ if ($1 == "group") $0 = tolower($0); print }' >"$work/page.entries"
  if ! diff -u "$work/table.entries" "$work/page.entries"; then
    echo "the sections of $name differ from the groups and handlers of the method table (- table, + page)"
    failed=1
  fi
fi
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
