#!/usr/bin/env bash
# Builds examples/cmake-project against the CMake package of an installed pelko++: the
# program runs, a second build does nothing, and a changed grammar or skeleton makes again
# only the parsers that depend on it. Then checks the package config of the build tree.
# Usage: cmake_package_test.sh CMAKE NINJA PREFIX BUILD SOURCE
set -euo pipefail
cmake=$1 ninja=$2 prefix=$3 build=$4 source=$5
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/examples/cmake-project" "$work/project"
"$cmake" -S "$work/project" -B "$work/build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" \
  -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log" || { cat "$work/configure.log"; exit 1; }

build() { "$cmake" --build "$work/build" | tee "$work/build.log"; }
build
[[ $("$work/build/example") == "sum 10, expression 20" ]] || fail "the example printed something else"
[[ -f $work/build/calc.report ]] || fail "no report"

build
grep -q "no work to do" "$work/build.log" || fail "the second build did something"

touch "$work/project/calc.y"
build
grep -q "\[Calc\]" "$work/build.log" || fail "a changed grammar made no new parser"
! grep -q "\[List\]" "$work/build.log" || fail "a changed grammar made the other parser again"

touch "$prefix/share/pelko/pelko.h"
build
grep -q "\[Calc\]" "$work/build.log" && grep -q "\[List\]" "$work/build.log" ||
  fail "a changed skeleton made no new parsers"

# From a build tree, the package names the program built there and the skeletons of the
# source tree beside it.
cat > "$work/build_tree.cmake" <<CMAKE
include("$build/PelkoConfig.cmake")
message("\${Pelko_EXECUTABLE} \${Pelko_SKELETON_DIR} \${Pelko_VERSION}")
CMAKE
read -r executable skeletons version < <("$cmake" -P "$work/build_tree.cmake" 2>&1)
[[ $executable -ef $build/pelko++ ]] || fail "build-tree package names $executable"
[[ $skeletons -ef $source/skeletons ]] || fail "build-tree package names skeletons $skeletons"
[[ -f $skeletons/pelko.cc && $version == [0-9]* ]] || fail "build-tree package version $version"
