#!/usr/bin/env bash
# cpack makes a .deb and a .tar.gz of the build that hold the program, the skeletons, the
# man page, the CMake package and the documentation.
# Usage: packages_test.sh CPACK BUILD
set -euo pipefail
cpack=$1 build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G "DEB;TGZ" -B "$work" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }

debs=("$work"/*.deb) tars=("$work"/*.tar.gz)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "no single .deb: ${debs[*]}"
[[ ${#tars[@]} == 1 && -f ${tars[0]} ]] || fail "no single .tar.gz: ${tars[*]}"
dpkg-deb -f "${debs[0]}" Package > "$work/name"
[[ $(cat "$work/name") == pelko++ ]] || fail "the package is named $(cat "$work/name")"
dpkg-deb -c "${debs[0]}" | awk '{print $6}' > "$work/deb.list"
tar -tzf "${tars[0]}" > "$work/tgz.list"

for file in bin/pelko++ bin/pelko++-explain share/pelko/pelko.cc share/pelko/pelko.h share/pelko/pelko.hai \
    share/man/man1/pelko++.1 share/man/man1/pelko++-explain.1 cmake/Pelko/PelkoConfig.cmake cmake/Pelko/PelkoTarget.cmake \
    cmake/Pelko/PelkoConfigVersion.cmake share/doc/pelko++/README.md \
    share/doc/pelko++/coming-from-yacc.md; do
  grep -q "^\./usr/.*$file\$" "$work/deb.list" || fail "not in the .deb: $file"
  grep -q "/$file\$" "$work/tgz.list" || fail "not in the .tar.gz: $file"
done
