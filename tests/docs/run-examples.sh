#!/bin/sh
# Runs the examples and the checked tables of a reference page through the
# host program, in page order, as one message-window session, and compares
# its transcript with what the page shows. Given the method table, it also
# checks that the page has a "## ... handlers" section for each of its groups
# and a "### NAME" entry for each of its handlers, in the table's order.
#   run-examples.sh HOST PAGE WORK [METHOD_TABLE [PENDING]]
# An example is a fenced block marked "lingo". In it, a line that begins with
# "put ", with "NAME = " or with "NAME(" is a statement; any other non-empty
# line is printed output. The place in the engine's source that a report line
# "thrown from ..." names, and the time of a log line, are not compared.
#
# Two kinds of table are checked as well, row by row where they stand:
# - the referee messages, "| code | `#name` | "text" |": the codes count from
#   0, and xMessageDescription answers each message's text;
# - refusals, under the header "| refusal | when | tried with |": each row
#   "| `#name` | ... | `CALL` |" is run as "put CALL", which must answer the
#   refusal. A refusal changes nothing, so the rows of a table share the
#   position the page has reached. The rows whose CALL is a line of the file
#   PENDING describe what the engine is still to answer; they are not run, and
#   each line of PENDING must name a row.
set -eu
host=$1
page=$2
work=$3
table=${4:-}
pending=${5:-/dev/null}
name=$(basename "$page")

rm -rf "$work"
mkdir -p "$work"
grep -v -e '^#' -e '^[ \t]*$' "$pending" >"$work/pending" || true
# Each example and each table first prints its line number, so that a
# difference names it.
awk -v script="$work/examples.lingo" -v expected="$work/examples.expected" -v name="$name" \
    -v pendingFile="$work/pending" -v unmatched="$work/pending.unmatched" -v faults="$work/table.faults" '
  function mark(   marker) {
    marker = "\"" name " line " NR "\""
    print "put " marker > script
    print "put " marker > expected
    print "-- " marker > expected
  }
  function statement(text, answer) {
    print text > script
    print text > expected
    if (answer != "") print answer > expected
  }
  function cell(text) {
    sub(/^[ \t]*`?/, "", text)
    sub(/`?[ \t]*$/, "", text)
    return text
  }
  BEGIN {
    while ((getline line < pendingFile) > 0) pending[line] = 1
    code = 0
  }
  /^```lingo[ \t]*$/ { inExample = 1; mark(); next }
  /^```/ { inExample = 0; next }
  inExample {
    if ($0 ~ /^[ \t]*$/) next
    if (/^put / || /^[A-Za-z_][A-Za-z0-9_]* = / || /^[A-Za-z_][A-Za-z0-9_]*\(/) print > script
    print > expected
    next
  }
  /^\| [0-9]+ \| `#[A-Za-z]+` \| ".*" \|$/ {
    split($0, cells, "|")
    if (cell(cells[2]) + 0 != code) {
      printf "line %d: the message of code %d is numbered %s\n", NR, code, cell(cells[2]) > faults
    }
    if (code == 0) mark()
    ++code
    statement("put xMessageDescription(" cell(cells[3]) ")", "-- " cell(cells[4]))
    next
  }
  /^\| refusal \| when \| tried with \|$/ { inRefusals = 1; mark(); next }
  inRefusals && /^\|/ {
    n = split($0, cells, "|")
    call = cell(cells[n - 1])
    if (call ~ /^-+$/) next
    if (call in pending) { delete pending[call]; next }
    statement("put " call, "-- " cell(cells[2]))
    next
  }
  { inRefusals = 0 }
  END { for (call in pending) print call > unmatched }
' "$page"

status=0
(cd "$work" && "$host" --dir "$work" --transcript examples.lingo) >"$work/output" 2>"$work/errors" || status=$?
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
if [ -s "$work/table.faults" ]; then
  cat "$work/table.faults"
  failed=1
fi
if [ -s "$work/pending.unmatched" ]; then
  echo "these calls of $pending name no row of a refusal table of $name:"
  cat "$work/pending.unmatched"
  failed=1
fi
if ! diff -u "$work/examples.expected" "$work/examples.actual"; then
  echo "the examples and tables of $name differ from what the program prints (- page, + program)"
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
