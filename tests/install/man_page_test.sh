#!/usr/bin/env bash
# The man page renders without a single warning from groff.
# Usage: man_page_test.sh PAGE
set -euo pipefail
warnings=$(groff -man -ww -z "$1" 2>&1)
[[ -z $warnings ]] || { echo "FAIL: groff warns:" >&2; echo "$warnings" >&2; exit 1; }
