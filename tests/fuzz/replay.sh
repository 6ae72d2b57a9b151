#!/usr/bin/env bash
# Runs grammar files through pelko++ as the fuzzer does, one fresh directory each, and
# checks what a signal cannot show. Every run must:
#   - exit with status 0, 1 or 2 within the time limit (no signal, no hang);
#   - print no sanitizer report and no "internal error";
#   - leave no temporary file (b_ac..., b_at..., b_ta..., b_de..., and the new versions of
#     final files, b_re..., b_st..., b_gu..., b_pa..., b_he...);
#   - replace the parser, header and report files exactly when the status is 0, and leave
#     every older output (those three, .sth and .guc) byte for byte as it was otherwise:
#     no partly written final file after any failing input (a grammar error may leave the
#     report it began, never an empty one).
#
#   tests/fuzz/replay.sh [-b PELKO] FILE-OR-DIRECTORY...
#
# PELKO defaults to the sanitizer build, build/sanitize/pelko++ (cmake --preset sanitize).
# Prints each failing input with the reason, then a count; exits 1 when any failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
pelko=$root/build/sanitize/pelko++
if [ "${1:-}" = "-b" ]; then
  pelko=$(realpath "$2")
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-b PELKO] FILE-OR-DIRECTORY..." >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/support/marker_parser.skel" "$work/p.skel"
cp "$root/tests/support/marker_header.skel" "$work/h.skel"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

passed=0
failed=0
check() {
  local input=$1 dir=$work/run reason=""
  rm -rf "$dir"
  mkdir "$dir"
  cp "$input" "$dir/input.y"
  for old in out.c out.h out.out out.sth out.guc; do echo "old $old" >"$dir/$old"; done
  (cd "$dir" && PELKO_HAIRY="$work/p.skel" timeout 20 "$pelko" -d -v -t -o out.c \
    -S "$work/p.skel" -H "$work/h.skel" input.y >stdout 2>stderr)
  local status=$?
  if [ "$status" -gt 2 ]; then
    reason="status $status"
  elif grep -qE 'Sanitizer|runtime error|internal error' "$dir/stderr"; then
    reason="sanitizer or internal error report"
  elif ls "$dir" | grep -qE '^b_(ac|at|ta|de|re|st|gu|pa|he)'; then
    reason="temporary file left"
  elif [ "$status" -eq 0 ]; then
    for new in out.c out.h out.out; do
      echo "old $new" | cmp -s - "$dir/$new" && reason="status 0 without a new $new"
    done
  else
    for old in out.c out.h out.out out.sth out.guc; do
      # a grammar error may leave the report it began, never an empty one
      [ "$status" -eq 1 ] && [ "$old" = out.out ] && [ -s "$dir/$old" ] && continue
      echo "old $old" | cmp -s - "$dir/$old" || reason="status $status changed $old"
    done
  fi
  if [ -n "$reason" ]; then
    failed=$((failed + 1))
    echo "FAIL $input: $reason"
    head -c 2000 "$dir/stderr" | sed 's/^/    /'
  else
    passed=$((passed + 1))
  fi
}

for arg in "$@"; do
  if [ -d "$arg" ]; then
    while IFS= read -r -d '' file; do check "$file"; done \
      < <(find "$arg" -maxdepth 1 -type f ! -name 'README*' ! -name '.*' -print0 | sort -z)
  else
    check "$arg"
  fi
done
echo "replay: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
