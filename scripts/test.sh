#!/usr/bin/env bash
# Builds pelko++ and runs the whole test suite, first in the optimised build, then
# under the address and undefined-behaviour sanitizers; checks the formatting first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check_format.sh
for preset in default sanitize; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
