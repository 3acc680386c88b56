#!/usr/bin/env bash
# orvane-cli render draws through the library alone: no Qt library is loaded, in orvane-cli or in any
# program it runs, for any format. The dynamic loader's own log (LD_DEBUG=files, inherited by a program
# run in its place) names every library loaded.
set -euo pipefail
CLI=$1
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT

for format in svg png pdf eps; do
    LD_DEBUG=files LD_DEBUG_OUTPUT="$DIR/loader" "$CLI" render -s "EAN 13" --addon 12 -o "$DIR/out.$format" \
        5901234123457 >/dev/null
    [[ -s $DIR/out.$format ]] || { echo "FAIL: render wrote no $format" >&2; exit 1; }
    # The log must be there and name libraries at all, or an empty grep below would prove nothing.
    grep -qh 'file=libzint' "$DIR"/loader.* || { echo "FAIL: no loader log for $format" >&2; exit 1; }
    if grep -h 'file=libQt' "$DIR"/loader.*; then
        echo "FAIL: render to $format loaded Qt" >&2
        exit 1
    fi
    rm -f "$DIR"/loader.*
done
echo "render loads no Qt library (svg, png, pdf, eps)"
