#!/usr/bin/env bash
# orvane-cli render and labels draw through the library alone: no Qt library is loaded, in orvane-cli or
# in any program it runs, for any format, and labels runs in orvane-cli itself. The dynamic loader's own log (LD_DEBUG=files, inherited by a program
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
printf 'name,sku\nTea,5901234123457\n' |
    LD_DEBUG=files LD_DEBUG_OUTPUT="$DIR/loader" "$CLI" labels -s "EAN 13" --csv --column sku --text "{name}" \
        -o "$DIR/sheet.pdf" >/dev/null
[[ -s $DIR/sheet.pdf ]] || { echo "FAIL: labels wrote no sheet" >&2; exit 1; }
grep -qh 'file=libzint' "$DIR"/loader.* || { echo "FAIL: no loader log for labels" >&2; exit 1; }
if grep -h 'file=libQt\|orvane-cli-full' "$DIR"/loader.*; then
    echo "FAIL: labels loaded Qt or ran orvane-cli-full" >&2
    exit 1
fi
echo "render and labels load no Qt library (svg, png, pdf, eps; a label sheet)"
