#!/usr/bin/env bash
# The man page renders without a single warning from groff, and describes every long option
# of the program's option table together with its letter.
# Usage: man_page_test.sh PAGE OPTIONS_SOURCE
set -euo pipefail
page=$1 options=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"

# {"output-file", true, 'o'} in the table becomes "o output-file".
pairs=$(grep -oE "\{\"[a-z-]+\", (true|false), '[a-zA-Z]'\}" "$options" |
  sed -E "s/\{\"([a-z-]+)\", [a-z]+, '(.)'\}/\2 \1/")
[[ -n $pairs ]] || fail "no long options found in $options"
while read -r letter name; do
  # The heading of the option's paragraph, with roff's \- as plain dashes.
  heading=$(grep -E "^\.BR \\\\-$letter( |$)" "$page" | sed 's/\\-/-/g')
  grep -qE -- "--$name( |=|\"|$)" <<< "$heading" || fail "-$letter is not described as --$name"
done <<< "$pairs"
