#!/usr/bin/env bash
# The man page of pelko++-explain renders without a single warning from groff, and describes
# every long option of the program's option table.
# Usage: explain_man_page_test.sh PAGE OPTIONS_SOURCE
set -euo pipefail
page=$1 options=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"

# {"time-limit", required_argument, nullptr, kTimeLimit} in the table gives "time-limit".
names=$(grep -oE '\{"[a-z-]+", (no|required)_argument' "$options" | sed -E 's/\{"([a-z-]+)".*/\1/')
[[ -n $names ]] || fail "no long options found in $options"
while read -r name; do
  grep -qE "^\.BI? \\\\-\\\\-${name//-/\\\\-}( |$)" "$page" || fail "--$name is not described"
done <<< "$names"
