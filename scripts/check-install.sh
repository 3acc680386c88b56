#!/usr/bin/env bash
# Installs the library from a configured build folder into a scratch prefix, builds the outside
# consumers in examples/consumer against it (C++ through find_package, C through pkg-config), runs them,
# and compares their output with orvane-cli's.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$BUILD" --prefix "$work/prefix" >/dev/null
libdir=$(find "$work/prefix" -name 'liborvane.so.*' -printf '%h\n' | head -n 1)
[[ -n $libdir ]] || { echo "liborvane.so was not installed" >&2; exit 1; }
readelf -d "$libdir/liborvane.so" | grep -q 'SONAME.*liborvane.so.0' || { echo "no SOVERSION" >&2; exit 1; }

PKG_CONFIG_PATH="$libdir/pkgconfig" cmake -S examples/consumer -B "$work/consumer" -G Ninja \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$work/consumer" >/dev/null

cpp=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_cpp" 5901234123457)
c=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_c" "ITF 14" 1234567890123)
[[ $cpp == "$("$BUILD/cli/orvane-cli" encode -s "EAN 13" 5901234123457) KvelUPCEAN_S3 24"* ]] ||
    { echo "C++ consumer: $cpp" >&2; exit 1; }
[[ $c == "$("$BUILD/cli/orvane-cli" encode -s "ITF 14" --check-digit 1234567890123) KvelITF_S3 24" ]] ||
    { echo "C consumer: $c" >&2; exit 1; }
echo "install check: C++ and C consumers built against $work/prefix and ran"
