#!/usr/bin/env bash
# The Meson build of examples/calc, which the README shows whole, runs the installed
# pelko++ through a custom_target and makes a working calculator; a second build does nothing.
# Usage: meson_test.sh MESON PREFIX SOURCE
set -euo pipefail
meson=$1 prefix=$2 source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

awk '/^```meson$/ {inside = 1; next} /^```$/ {inside = 0} inside' "$source/README.md" |
  cmp -s - "$source/examples/calc/meson.build" ||
  fail "the README does not show examples/calc/meson.build as it is"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/examples/calc" "$work/calc"
export PATH="$prefix/bin:$PATH"
"$meson" setup "$work/build" "$work/calc" > "$work/setup.log" || { cat "$work/setup.log"; exit 1; }
"$meson" compile -C "$work/build"
[[ $(echo '6*7' | "$work/build/calc") == 42 ]] || fail "the calculator built by Meson is wrong"
"$meson" compile -C "$work/build" | grep -q "no work to do" || fail "the second build did something"
