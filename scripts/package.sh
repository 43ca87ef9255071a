#!/usr/bin/env bash
# Builds the Debian package lumivo_<version>_amd64.deb from a clean Release
# build in build-package/ and prints its path. Install it with
#   sudo apt-get install ./build-package/lumivo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-package
rm -rf "$dir"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening: fortified functions, stack protector, read-only
# relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
# Optimised as Debian builds and as the benchmarks measure: -O2 from the flags
# above, not CMake's -O3 for Release.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DLUMIVO_TESTS=OFF -DLUMIVO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$dir" >&2
(cd "$dir" && cpack -G DEB >&2)
deb=$(ls "$PWD/$dir"/lumivo_*_*.deb)

desktop-file-validate data/io.github.lumivo.Lumivo.desktop >&2
appstreamcli validate --no-net --pedantic "$dir/data/io.github.lumivo.Lumivo.metainfo.xml" >&2
if command -v lintian >/dev/null; then
  lintian --fail-on error --info "$deb" >&2
fi
echo "$deb"
