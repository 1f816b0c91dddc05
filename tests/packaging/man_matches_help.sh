#!/usr/bin/env bash
# The manual page names exactly the options that the program's --help names.
#   man_matches_help.sh PROGRAM PAGE
set -uo pipefail
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
help=$("$1" --help | options) || { echo "$1 --help failed"; exit 1; }
page=$(sed 's/\\-/-/g' "$2" | options)
if [ "$help" != "$page" ]; then
  echo "$1 --help and $2 name different options:"
  diff <(echo "$help") <(echo "$page")
  exit 1
fi
echo "$(echo "$help" | wc -l) options in both:" $help
