#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user without rights elsewhere would with
# `cmake --install BUILD --prefix PREFIX`, and runs the installed pelko++ with no option
# or variable naming a skeleton.
# Usage: install_test.sh CMAKE BUILD PREFIX COMPILED_IN_SKELETON_DIR SOURCE
set -euo pipefail
cmake=$1 build=$2 prefix=$3 compiled_in=$4 source=$5
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix"

while read -r file; do
  [[ $file == "$prefix"/* ]] || fail "installed outside the prefix: $file"
done < "$build/install_manifest.txt"
for file in bin/pelko++ bin/pelko++-explain share/pelko/pelko.cc share/pelko/pelko.h share/pelko/pelko.hai \
    share/man/man1/pelko++.1 share/man/man1/pelko++-explain.1 lib/cmake/Pelko/PelkoConfig.cmake \
    lib/cmake/Pelko/PelkoConfigVersion.cmake share/doc/pelko++/README.md; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A prefix that holds the compiled-in folder gets the skeletons there too (staged under
# DESTDIR, as a packager would).
DESTDIR="$work/stage" "$cmake" --install "$build" --prefix / > /dev/null
for file in share/pelko/pelko.cc "${compiled_in#/}/pelko.cc" "${compiled_in#/}/pelko.hai"; do
  [[ -f $work/stage/$file ]] || fail "not installed with the prefix /: $file"
done
cp "$source/examples/calc/calc.y" "$source/examples/calc/lexer.c" .
clean_env=(env -i "PATH=$PATH")

"${clean_env[@]}" "$prefix/bin/pelko++" -d calc.y
gcc -std=c99 -o calc calc.tab.c lexer.c
[[ $(echo '6*7' | ./calc) == 42 ]] || fail "the calculator built by the installed pelko++ is wrong"
# The installed skeletons serve only when the compiled-in ones are missing.
if [[ ! -e $compiled_in/pelko.cc ]]; then
  grep -qF "#line 1 \"$(realpath "$prefix")/share/pelko/pelko.cc\"" calc.tab.c ||
    fail "the parser was not made from the installed skeleton"

  # A program with no skeletons beside it names the compiled-in path.
  mkdir -p alone/bin
  cp "$prefix/bin/pelko++" alone/bin/
  status=0
  "${clean_env[@]}" alone/bin/pelko++ calc.y 2> err || status=$?
  [[ $status == 2 ]] || fail "status $status without any skeleton"
  [[ $(cat err) == "alone/bin/pelko++: $compiled_in/pelko.cc: No such file or directory" ]] ||
    fail "message without any skeleton: $(cat err)"
fi

# The options and the environment still come first.
expect_missing() {  # expect_missing PATH COMMAND...
  local missing=$1 status=0
  shift
  "$@" 2> err || status=$?
  [[ $status == 2 && $(cat err) == "$prefix/bin/pelko++: $missing: No such file or directory" ]] ||
    fail "status $status, message $(cat err), expected $missing to be named"
}
expect_missing none.c "${clean_env[@]}" "$prefix/bin/pelko++" -S none.c calc.y
expect_missing none.h "${clean_env[@]}" "$prefix/bin/pelko++" -H none.h calc.y
expect_missing env.c "${clean_env[@]}" PELKO_SIMPLE=env.c "$prefix/bin/pelko++" calc.y
expect_missing env.h "${clean_env[@]}" PELKO_SIMPLE_H=env.h "$prefix/bin/pelko++" calc.y
