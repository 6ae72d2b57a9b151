#!/usr/bin/env bash
# Fails when a C or C++ source of the tree differs from what clang-format makes of it.
# The skeletons and the golden files are text with markers, not formatted code.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cc' '*.h' '*.c' ':!skeletons/' ':!tests/output/golden/' |
  xargs -0 clang-format --dry-run --Werror
