#!/usr/bin/env bash
# Builds the Debian package of the calculator into build-deb/ and checks it: the launcher compiled
# with Debian's hardening flags, packed by CPack, then the desktop entry, the metainfo and the whole
# package run through desktop-file-validate, appstreamcli and lintian. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/setup-deps.sh >&2
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBRIMLE_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >&2
cmake --build build-deb -j"$(nproc)" >&2
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >&2)
deb=$(ls build-deb/*.deb)

# The metainfo is checked as installed; the screenshot and home page are not fetched.
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
desktop-file-validate "$staged"/usr/share/applications/brimle-calculator.desktop >&2
appstreamcli validate --no-net "$staged"/usr/share/metainfo/org.brimle.Calculator.metainfo.xml >&2
lintian --fail-on error,warning "$deb" >&2
echo "$deb"
