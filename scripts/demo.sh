#!/usr/bin/env bash
# Builds pelko++, then runs the calculator example end to end: generates its parser and
# header with the skeletons of this checkout, compiles it with gcc and feeds it its input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cmake --preset default >/dev/null
cmake --build --preset default --target pelko++

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/calc/calc.y examples/calc/lexer.c examples/calc/input.txt "$work"
cd "$work"

echo "== pelko++ -d calc.y"
PELKO_SIMPLE="$root/skeletons/pelko.cc" PELKO_SIMPLE_H="$root/skeletons/pelko.h" \
  "$root/build/default/pelko++" -d calc.y
echo "== gcc -std=c99 -Wall -Wextra -o calc calc.tab.c lexer.c"
gcc -std=c99 -Wall -Wextra -o calc calc.tab.c lexer.c
echo "== input"
cat input.txt
echo "== ./calc < input.txt"
./calc < input.txt
