#!/usr/bin/env bash
# The package's control fields: its name, version and section, and Depends as
# dpkg-shlibdeps makes them, with a least version for each library.
#   deb_fields.sh FILE.deb VERSION
set -euo pipefail
deb=$1 version=$2
field() { dpkg-deb -f "$deb" "$1"; }
fail=0
expect() { # NAME ACTUAL WANTED-PATTERN
  if ! [[ $2 =~ $3 ]]; then echo "$1: \"$2\" does not match $3"; fail=1; fi
}
expect Package "$(field Package)" '^modi-demo$'
expect Version "$(field Version)" "^${version//./\\.}$"
expect Section "$(field Section)" '^games$'
expect Architecture "$(field Architecture)" "^$(dpkg --print-architecture)$"
expect Maintainer "$(field Maintainer)" '^[^<>]+ <[^<>@]+@[^<>]+>$'
expect Description "$(field Description | head -1)" '^[a-z].{10,78}$'
expect "Description lines" "$(field Description | wc -l)" '^([5-9]|[1-9][0-9])$'
depends=$(field Depends)
for lib in libc6 libstdc\\+\\+6 libsdl2-2\\.0-0 libopenmpt0 libturbojpeg0 libpng16-16; do
  expect Depends "$depends" "(^|, )$lib(:[a-z0-9]+)? \\(>= [^)]+\\)"
done
[ $fail -eq 0 ] && echo "fields sound; Depends: $depends"
exit $fail
