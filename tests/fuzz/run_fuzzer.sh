#!/usr/bin/env bash
# Fuzzes the whole of pelko++ (grammar reader, analysis, tables, report, exit path) with
# AFL++ on grammar files. A developer tool: CI does not run it, since a fresh CI machine
# has no AFL++.
#
#   apt-get install -y afl++          (once; Debian's package, clang based)
#   tests/fuzz/run_fuzzer.sh [SECONDS [OPTION...]]
#
# SECONDS defaults to 1800; one afl-fuzz instance uses one core. The options given to
# pelko++ default to -d -v -t; others (-l -y -p zz ...) reach the other output paths.
#
# It builds an instrumented pelko++ with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz, then runs afl-fuzz from build/fuzz-run with the seed grammars of
# tests/fuzz/seeds and the words of tests/fuzz/grammar.dict. Findings go to
# build/fuzz-findings/default/{crashes,hangs}; run again to resume where it stopped.
#
# pelko++ ends every grammar through finish() with status 0, 1 or 2, so the fuzzer runs
# the built program, not an in-process target: any signal (a sanitizer report, abort()
# from internal_error, a stack overflow) is a crash, and a run past the time limit a
# hang. What a signal cannot show (a temporary file left behind, a parser file written
# after an error, a status outside 0-2) is checked afterwards by replay.sh over the
# queue the fuzzer kept:
#
#   tests/fuzz/replay.sh build/fuzz-findings/default/queue
#
# and tests/fuzz/coverage.sh shows the source lines that queue reaches.
#
# Every input that found a fault becomes a case, cut down to what still shows it, in the
# tests of the stage it broke (tests/reader/reader_errors_test.cc for the reader, and so on).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-1800}
shift $(($# > 0 ? 1 : 0))
options=("$@")
if [ ${#options[@]} -eq 0 ]; then options=(-d -v -t); fi
root=$PWD

AFL_USE_ASAN=1 AFL_USE_UBSAN=1 CXX=afl-clang-fast++ \
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
AFL_USE_ASAN=1 AFL_USE_UBSAN=1 cmake --build build/fuzz --target pelko++ -j1

mkdir -p build/fuzz-run build/fuzz-findings
cd build/fuzz-run
# Small skeletons with every section and a parser-name marker; the semantic skeleton of
# %semantic_parser is the same file.
cp "$root/tests/support/marker_parser.skel" p.skel
cp "$root/tests/support/marker_header.skel" h.skel

input=$root/tests/fuzz/seeds
if [ -d "$root/build/fuzz-findings/default/queue" ]; then input=-; fi
# ASan needs more than afl-fuzz's default memory limit; symbolize=0 keeps crashes fast.
export PELKO_HAIRY=p.skel AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
exec afl-fuzz -i "$input" -o "$root/build/fuzz-findings" -x "$root/tests/fuzz/grammar.dict" \
  -m none -t 2000 -V "$seconds" -- "$root/build/fuzz/pelko++" "${options[@]}" -o out.c \
  -S p.skel -H h.skel @@
