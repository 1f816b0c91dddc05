#!/usr/bin/env bash
# Formats each manual page with groff and man-db's warnings on; any warning fails.
#   man_pages_lint.sh PAGE...
set -uo pipefail
fail=0
for page in "$@"; do
  warnings=$( (groff -ww -z -man "$page" 2>&1 >/dev/null
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) )
  if [ -n "$warnings" ] || ! [ -s "$page" ]; then
    echo "$page:"; echo "$warnings"; fail=1
  fi
done
[ $fail -eq 0 ] && echo "$# pages without warnings"
exit $fail
