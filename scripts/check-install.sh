#!/usr/bin/env bash
# Installs the library from a configured build folder into a scratch prefix, builds the outside
# consumers in examples/consumer against it (C++ through find_package, C through pkg-config), runs them,
# and compares their output with orvane-cli's; then the GS1 rules through the C interface, and reading
# back through liborvane-verify and the installed orvane-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$BUILD" --prefix "$work/prefix" >/dev/null
libdir=$(find "$work/prefix" -name 'liborvane.so.*' -printf '%h\n' | head -n 1)
[[ -n $libdir ]] || { echo "liborvane.so was not installed" >&2; exit 1; }
readelf -d "$libdir/liborvane.so" | grep -q 'SONAME.*liborvane.so.1' || { echo "no SOVERSION" >&2; exit 1; }

PKG_CONFIG_PATH="$libdir/pkgconfig" cmake -S examples/consumer -B "$work/consumer" -G Ninja \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$work/consumer" >/dev/null

cpp=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_cpp" 5901234123457)
c=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_c" "ITF 14" 1234567890123)
[[ $cpp == "$("$BUILD/cli/orvane-cli" encode -s "EAN 13" 5901234123457) KvelUPCEAN_S3 24"* ]] ||
    { echo "C++ consumer: $cpp" >&2; exit 1; }
[[ $c == "$("$BUILD/cli/orvane-cli" encode -s "ITF 14" --check-digit 1234567890123) KvelITF_S3 24" ]] ||
    { echo "C consumer: $c" >&2; exit 1; }
# The GS1 rules come with the library itself: both faults of this datum, through the C interface.
gs1=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_c" "UCCEAN (GS1 128)" "(01)12345678901234(17)999999")
[[ $(grep -c '^  gs1: ' <<<"$gs1") == 2 ]] || { echo "C consumer, GS1 rules: $gs1" >&2; exit 1; }

# liborvane-verify, where the build has it (zxing-cpp found): its CMake component, and orvane-cli
# --verify through orvane-cli-full, which orvane-cli finds in <libexecdir>/orvane.
[[ -n $(find "$work/prefix" -path '*/orvane/orvane-cli-full' -type f) ]] ||
    { echo "orvane-cli-full was not installed" >&2; exit 1; }
if [[ -n $(find "$work/prefix" -name 'liborvane-verify.so*' -print -quit) ]]; then
    [[ -x $work/consumer/consumer_verify ]] || { echo "no consumer of orvane::verify was built" >&2; exit 1; }
    verified=$(LD_LIBRARY_PATH="$libdir" "$work/consumer/consumer_verify" 'A$B')
    [[ $verified == 'verified A$B' ]] || { echo "verify consumer: $verified" >&2; exit 1; }
    installed=$("$work/prefix/bin/orvane-cli" encode -s "Code 39" --verify --json 'A$B')
    [[ $installed == *'"verified":{"status":"verified","text":"A$B"'* ]] ||
        { echo "installed orvane-cli --verify: $installed" >&2; exit 1; }
fi
echo "install check: C++ and C consumers built against $work/prefix and ran"
