#!/usr/bin/env bash
# orvane-cli against zint, side by side in one run:
#   scripts/bench.sh [runs, default 5]
# First the CPU time of one encode of one datum (start-up included), as a script or a spreadsheet that
# calls the command once per cell pays it; then batch throughput on the same 1,000,000-row files.
# Code 128 rows are mixed-case text with digit runs; EAN-13 rows are 12 digits. zint and orvane-cli run
# alternately; the medians of the wall times give rows per second and the ratio. Then a 1 GB stream of
# rows goes through orvane-cli under /usr/bin/time -v for the peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build}
ROWS=1000000
CLI="$BUILD_DIR/cli/orvane-cli"

if [[ ! -x $CLI ]]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" --target orvane-cli
fi
for tool in zint /usr/bin/time hyperfine; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/install-deps.sh)"; exit 2; }
done

DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
# Deterministic rows, as a spreadsheet export would have them.
awk -v n=$ROWS 'BEGIN { for (i = 0; i < n; i++) printf "Order %07d-%c%c/%d\n", (i * 7919) % 10000000,
    65 + i % 26, 97 + (i / 26) % 26, i % 1000 }' >"$DIR/code128.txt"
awk -v n=$ROWS 'BEGIN { for (i = 0; i < n; i++) printf "%012d\n", (i * 104729 + 400638) % 1000000000000 }' \
    >"$DIR/ean13.txt"

# Wall seconds of one command, its output thrown away.
seconds() {
    /usr/bin/time -f '%e' -o "$DIR/time" "$@" >/dev/null
    cat "$DIR/time"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench LABEL ZINT_BARCODE ORVANE_SYMBOLOGY FILE
bench() {
    local label=$1 barcode=$2 symbology=$3 file=$4
    : >"$DIR/zint.times"
    : >"$DIR/orvane.times"
    for ((i = 0; i < RUNS; i++)); do
        seconds zint -b "$barcode" --batch --dump -i "$file" >>"$DIR/zint.times"
        seconds "$CLI" encode -s "$symbology" <"$file" >>"$DIR/orvane.times"
    done
    local zt ot
    zt=$(median <"$DIR/zint.times")
    ot=$(median <"$DIR/orvane.times")
    awk -v l="$label" -v z="$zt" -v o="$ot" -v n=$ROWS 'BEGIN {
        zr = n / (z > 0 ? z : 0.001); orr = n / (o > 0 ? o : 0.001)
        printf "%-14s zint %6.2f s (%9.0f rows/s)   orvane-cli %6.2f s (%9.0f rows/s)   ratio %.1fx\n",
               l, z, zr, o, orr, orr / zr }'
}

# One datum: user + system CPU seconds per call, mean of many calls, zint and orvane-cli interleaved by
# hyperfine. The target is at most 1.5x zint.
echo "orvane-cli links: $(ldd "$CLI" | awk '{ print $1 }' | tr '\n' ' ')"
if ldd "$CLI" | grep -Eq 'libQt|fontconfig'; then
    echo "bench: orvane-cli links Qt or fontconfig" >&2
    exit 1
fi
hyperfine -N --warmup 20 --runs 400 --export-json "$DIR/single.json" \
    'zint -b 20 --dump -d "Order 0001234-Ab/7"' "$CLI encode -s \"Code 128 Auto\" \"Order 0001234-Ab/7\"" \
    'zint -b 13 --dump -d 590123412345' "$CLI encode -s \"EAN 13\" 590123412345" >/dev/null
/usr/bin/python3 - "$DIR/single.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
cpu = [x["user"] + x["system"] for x in r]
for label, z, o in (("Code 128", cpu[0], cpu[1]), ("EAN-13", cpu[2], cpu[3])):
    print(f"one datum, {label:9s} zint {z * 1000:5.2f} ms CPU   orvane-cli {o * 1000:5.2f} ms CPU   "
          f"ratio {o / z:.2f}x (target <= 1.5x)")
PY

echo "$ROWS rows per file, median of $RUNS alternate runs each"
bench "Code 128" 20 "Code 128 Auto" "$DIR/code128.txt"
bench "EAN-13" 13 "EAN 13" "$DIR/ean13.txt"

# Peak memory over a 1 GB stream (the Code 128 file repeated), generated on the fly.
repeats=$(((1 << 30) / $(stat -c %s "$DIR/code128.txt") + 1))
/usr/bin/time -v -o "$DIR/rss" "$CLI" encode -s "Code 128 Auto" \
    < <(for ((i = 0; i < repeats; i++)); do cat "$DIR/code128.txt"; done) >/dev/null
rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/rss")
bytes=$((repeats * $(stat -c %s "$DIR/code128.txt")))
awk -v r="$rss" -v b="$bytes" 'BEGIN { printf "peak RSS %.1f MB over a %.2f GB stream (Code 128 Auto)\n",
    r / 1024, b / 1073741824 }'
