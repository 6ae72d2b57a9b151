#!/usr/bin/env bash
# Line coverage of pelko++'s sources reached by a set of grammar files, such as the queue
# the fuzzer kept: shows which reader paths the fuzzer never got to.
#
#   tests/fuzz/coverage.sh [DIRECTORY]    (default build/fuzz-findings/default/queue)
#
# Builds pelko++ with clang's source-based coverage in build/cov, runs every file with the
# fuzzer's options, and prints llvm-cov's report per source file.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
inputs=$(realpath "${1:-build/fuzz-findings/default/queue}")

CXX=clang++ cmake -S . -B build/cov -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build build/cov --target pelko++ -j1 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/tests/support/marker_parser.skel" p.skel
cp "$root/tests/support/marker_header.skel" h.skel
export LLVM_PROFILE_FILE=$work/pelko-%m.profraw PELKO_HAIRY=p.skel
for file in "$inputs"/*; do
  [ -f "$file" ] || continue
  rm -f out.* b_*
  "$root/build/cov/pelko++" -d -v -t -o out.c -S p.skel -H h.skel "$file" >/dev/null 2>&1 || true
done
llvm-profdata merge -o all.profdata pelko-*.profraw
llvm-cov report "$root/build/cov/pelko++" -instr-profile=all.profdata
