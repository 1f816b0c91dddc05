#!/usr/bin/env bash
# Runs a checker and fails when it fails or prints a line that matches PATTERN
# (an extended regular expression, such as '^(E|W):' or '.' for any line); its
# output is shown either way.
#   no_complaints.sh PATTERN COMMAND ARGS...
set -uo pipefail
pattern=$1
shift
output=$("$@" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || { echo "$1 exited with status $status"; exit 1; }
if grep -Eq -- "$pattern" <<<"$output"; then
  echo "$1 complained (lines matching $pattern)"
  exit 1
fi
exit 0
