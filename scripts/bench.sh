#!/usr/bin/env bash
# orvane-cli against zint, side by side in one run, each figure next to its target:
#   scripts/bench.sh [runs, default 5] [--calc] [--no-python]
# First the CPU time of one encode of one datum (start-up included), as a script or a spreadsheet that
# calls the command once per cell pays it, and of `orvane-cli list`; then batch throughput on the same
# 1,000,000-row files. Code 128 rows are mixed-case text with digit runs; EAN-13 rows are 12 digits. zint,
# cat and orvane-cli run alternately; the medians of the wall times give rows per second and the ratios.
# Then the Python module's encode_many over the same rows beside its floor (the module of $BUILD_DIR/python,
# or ORVANE_PYTHON=/path/to/python that imports orvane), the window's feedback on
# one 255-character datum (feedback_bench) and its cold start to first paint (offscreen and under Xvfb),
# the JavaScript package's encodeMany and the web page's size and first encode (scripts/build-wasm.sh), and
# the peak memory of a 1 GB stream of lines and a CSV stream under /usr/bin/time -v. --calc also times 10,000 ORVANE cells in headless LibreOffice Calc.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=5
CALC=0
PYTHON=1
for arg in "$@"; do
    case $arg in
    --calc) CALC=1 ;;
    --no-python) PYTHON=0 ;;
    [0-9]*) RUNS=$arg ;;
    *) echo "usage: scripts/bench.sh [runs] [--calc] [--no-python]" >&2; exit 2 ;;
    esac
done
BUILD_DIR=${BUILD_DIR:-build}
ROWS=1000000
CLI="$BUILD_DIR/cli/orvane-cli"

if [[ ! -x $CLI ]]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" --target orvane-cli
fi
if [[ ! -x $BUILD_DIR/bench/feedback_bench ]]; then
    cmake --build "$BUILD_DIR" --target feedback_bench >/dev/null || true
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

# Wall seconds of one command, start-up included, its output thrown away; to the microsecond, since cat
# of the files takes only a few milliseconds.
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench LABEL ZINT_BARCODE ORVANE_SYMBOLOGY FILE [ROWS] [TARGET]: prints the ratios and keeps orvane-cli's
# median time in $DIR/LABEL.seconds for the Python comparison. TARGET is the least ratio to zint (25).
bench() {
    # The last, cat's target, only for the linear symbologies: a 2D symbol is computed, not looked up.
    local label=$1 barcode=$2 symbology=$3 file=$4 rows=${5:-$ROWS} target=${6:-25} cat_target=${7-10}
    : >"$DIR/zint.times"
    : >"$DIR/cat.times"
    : >"$DIR/orvane.times"
    for ((i = 0; i < RUNS; i++)); do
        seconds zint -b "$barcode" --batch --dump -i "$file" >>"$DIR/zint.times"
        seconds cat "$file" >>"$DIR/cat.times"
        seconds "$CLI" encode --quiet -s "$symbology" <"$file" >>"$DIR/orvane.times"
    done
    local zt ct ot
    zt=$(median <"$DIR/zint.times")
    ct=$(median <"$DIR/cat.times")
    ot=$(median <"$DIR/orvane.times")
    echo "$ot" >"$DIR/$label.seconds"
    awk -v l="$label" -v z="$zt" -v c="$ct" -v o="$ot" -v n="$rows" -v t="$target" -v ct="$cat_target" 'BEGIN {
        z = z > 0 ? z : 1e-6; c = c > 0 ? c : 1e-6; o = o > 0 ? o : 1e-6
        printf "%-9s zint %5.2f s (%8.0f rows/s)   cat %6.4f s   orvane-cli %6.4f s (%8.0f rows/s)   " \
               "%5.1fx zint (target >= %gx)   %4.1fx cat (%s)\n",
               l, z, n / z, c, o, n / o, z / o, t, o / c, ct == "" ? "no target" : "target <= " ct "x" }'
}

# One datum: user + system CPU seconds per call, mean of many calls, zint and orvane-cli interleaved by
# hyperfine. The target is at most 1.5x zint.
echo "orvane-cli links: $(ldd "$CLI" | awk '{ print $1 }' | tr '\n' ' ')"
if ldd "$CLI" | grep -Eq 'libQt|fontconfig|ZXing'; then
    echo "bench: orvane-cli links Qt, fontconfig or zxing-cpp" >&2
    exit 1
fi
hyperfine -N --warmup 20 --runs 400 --export-json "$DIR/single.json" \
    'zint -b 20 --dump -d "Order 0001234-Ab/7"' "$CLI encode -s \"Code 128 Auto\" \"Order 0001234-Ab/7\"" \
    'zint -b 13 --dump -d 590123412345' "$CLI encode -s \"EAN 13\" 590123412345" "$CLI list" >/dev/null 2>"$DIR/hyperfine.err" || { cat "$DIR/hyperfine.err" >&2; exit 1; }
/usr/bin/python3 - "$DIR/single.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
cpu = [x["user"] + x["system"] for x in r]
for label, z, o in (("Code 128", cpu[0], cpu[1]), ("EAN-13", cpu[2], cpu[3]), ("list", cpu[0], cpu[4])):
    what = "one datum, " + label if label != "list" else "orvane-cli list against zint's Code 128 datum,"
    print(f"{what:28s} zint {z * 1000:5.2f} ms CPU   orvane-cli {o * 1000:5.2f} ms CPU   "
          f"ratio {o / z:.2f}x (target <= 1.5x)")
PY

echo "$ROWS rows per file, median of $RUNS alternate runs each"
bench "Code 128" 20 "Code 128 Auto" "$DIR/code128.txt"
bench "EAN-13" 13 "EAN 13" "$DIR/ean13.txt"
# 2D: 100,000 QR codes of web addresses of 41 characters, both through libzint's QR encoder; orvane-cli
# also turns each symbol into its lines of blocks. At least as fast as zint's own batch mode.
QR_ROWS=100000
awk -v n=$QR_ROWS 'BEGIN { for (i = 0; i < n; i++) printf "https://example.com/products/item-%07d\n", (i * 7919) % 10000000 }' \
    >"$DIR/qr.txt"
echo "$QR_ROWS rows, median of $RUNS alternate runs each"
bench "QR Code" 58 "QR Code" "$DIR/qr.txt" $QR_ROWS 1 ""

# encode_many over the same rows, beside its floor, a list comprehension that makes as many new str
# objects of about the same length, and orvane-cli's batch time of the same file. The module is the one
# this build made ($BUILD_DIR/python), or ORVANE_PYTHON=/path/to/python that imports orvane.
if ((PYTHON)); then
    PY=(${ORVANE_PYTHON:-})
    if ((${#PY[@]} == 0)); then
        PY=(env "PYTHONPATH=$BUILD_DIR/python" /usr/bin/python3)
    fi
    if ! "${PY[@]}" -c 'import orvane' 2>/dev/null; then
        echo "encode_many: no orvane module ($BUILD_DIR/python is built with -DORVANE_BUILD_PYTHON=ON)"
    else
        "${PY[@]}" - "$RUNS" "$DIR" <<'PY'
import statistics, sys, time
import orvane
runs, work = int(sys.argv[1]), sys.argv[2]
def median_time(make):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        made = make()
        times.append(time.perf_counter() - start)
        del made
    return statistics.median(times)
for label, symbology, name in (("Code 128", "Code 128 Auto", "code128"), ("EAN-13", "EAN 13", "ean13")):
    rows = open(f"{work}/{name}.txt", encoding="utf-8").read().splitlines()
    t = median_time(lambda: orvane.encode_many(symbology, rows))
    floor = median_time(lambda: [r + "\u00d3" for r in rows])
    cli = float(open(f"{work}/{label}.seconds").read())
    print(f"encode_many, {label:9s} {len(rows)} rows {t:5.3f} s   floor [r + \"\u00d3\" for r in rows] {floor:5.3f} s"
          f"   ratio {t / floor:.2f}x   orvane-cli {cli:5.3f} s")
PY
    fi
fi

# The JavaScript package and the page (scripts/build-wasm.sh builds them): the page's WebAssembly and
# JavaScript gzipped, fonts aside; encodeMany in Node over the same Code 128 rows beside orvane-cli's batch
# time; and the page's first encode in headless Chromium, opened from disk, median of $RUNS loads.
if [[ -f web/dist/orvane-web.js && -f js/dist/orvane.wasm ]]; then
    gzipped=$(cat web/dist/orvane-web.js web/app.js | gzip -9 | wc -c)
    awk -v b="$gzipped" 'BEGIN { printf "page: WebAssembly and JavaScript %.0f kB gzipped (fonts aside)   (target <= 400 kB)\n", b / 1000 }'
    node --input-type=module - "$RUNS" "$DIR/code128.txt" "$(cat "$DIR/Code 128.seconds")" <<'JS'
import { readFileSync } from "node:fs";
import { encodeMany } from "./js/src/index.js";
const [runs, file, cli] = [Number(process.argv[2]), process.argv[3], Number(process.argv[4])];
const rows = readFileSync(file, "utf8").split("\n");
rows.pop();
const times = [];
for (let i = 0; i < runs; ++i) {
  const start = performance.now();
  const out = encodeMany("Code 128 Auto", rows);
  times.push((performance.now() - start) / 1000);
  if (out.length !== rows.length) throw new Error("encodeMany lost rows");
}
const t = times.sort((a, b) => a - b)[Math.floor(runs / 2)];
console.log(`encodeMany (Node), Code 128 ${rows.length} rows ${t.toFixed(3)} s   orvane-cli ${cli.toFixed(3)} s   ` +
            `ratio ${(t / cli).toFixed(2)}x (target <= 3x)`);
JS
    /usr/bin/python3 - "$RUNS" "$PWD/web/index.html" <<'PY'
import statistics, sys
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
first, after_load = [], []
for _ in range(int(sys.argv[1])):
    driver.get("file://" + sys.argv[2])
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))
    mark, load = driver.execute_script("""return [performance.getEntriesByName("orvane-first-encode")[0].startTime,
        performance.getEntriesByType("navigation")[0].loadEventStart]""")
    first.append(mark)
    after_load.append(mark - load)
driver.quit()
print(f"page: first encode {statistics.median(first):.0f} ms after navigation start, "
      f"{statistics.median(after_load):.0f} ms after the load event (target <= 200 ms)")
PY
else
    echo "page: web/dist is not built (scripts/build-wasm.sh)"
fi

# The window's feedback on one long datum: encode, advisor, GS1 rules and reading back.
if [[ -x $BUILD_DIR/bench/feedback_bench ]]; then
    "$BUILD_DIR/bench/feedback_bench" 200 | sed 's/$/   (target <= 16 ms)/'
else
    echo "feedback: $BUILD_DIR/bench/feedback_bench is not built (it needs liborvane-verify, that is zxing-cpp)"
fi

# The window: cold start to first paint, as the window itself reports it with --quit-after-first-paint
# (milliseconds from the kernel's start of the process, loader and Qt's set-up included, to the first
# frame painted and flushed; the start time has 10 ms ticks, so each figure is at most 10 ms high).
# Median of $RUNS runs each, file cache warm. Offscreen is the optimistic one (no display server);
# under Xvfb the window talks to a real X server through xcb, as on a desktop: that is the figure the
# target is read against.
if [[ ! -x $BUILD_DIR/app/orvane ]]; then
    cmake --build "$BUILD_DIR" --target orvane >/dev/null || true
fi
if [[ -x $BUILD_DIR/app/orvane ]]; then
    # first_paint LABEL NOTE COMMAND...: runs the window under COMMAND (an environment) $RUNS times.
    first_paint() {
        local label=$1 note=$2
        shift 2
        : >"$DIR/window.times"
        for ((i = 0; i < RUNS; i++)); do
            "$@" "$BUILD_DIR/app/orvane" --quit-after-first-paint 2>"$DIR/window.err" >>"$DIR/window.times" ||
                { cat "$DIR/window.err" >&2; return 1; }
        done
        awk -v l="$label" -v n="$note" -v t="$(median <"$DIR/window.times")" \
            -v all="$(sort -n "$DIR/window.times" | tr '\n' ' ' | sed 's/ $//')" \
            'BEGIN { printf "window: start to first paint, %-9s %4.0f ms (runs: %s)   %s\n", l, t, all, n }'
    }
    first_paint offscreen "(optimistic, no display server; target <= 250 ms)" env QT_QPA_PLATFORM=offscreen ||
        echo "window: offscreen run failed"
    if command -v xvfb-run >/dev/null; then
        # One X server for all runs, so its own start stays out of the figures. xvfb-run is a POSIX shell
        # script, which drops exported functions: the inner bash gets them as text.
        BUILD_DIR=$BUILD_DIR RUNS=$RUNS DIR=$DIR xvfb-run -a -s "-screen 0 1280x1024x24" \
            bash -c "$(declare -f median first_paint); first_paint Xvfb '(target <= 250 ms)' env QT_QPA_PLATFORM=xcb" ||
            echo "window: the run under Xvfb failed"
    else
        echo "window: xvfb-run is missing (scripts/install-deps.sh), no figure under X"
    fi
else
    echo "window: $BUILD_DIR/app/orvane is not built"
fi

# Peak memory over streams larger than any buffer: 1 GB of lines (the Code 128 file repeated) and a CSV
# of the same rows with a second column, generated on the fly.
peak() {
    local label=$1 bytes=$2
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/rss")
    awk -v l="$label" -v r="$rss" -v b="$bytes" 'BEGIN {
        printf "peak RSS %5.1f MB over a %.2f GB stream (%s)   (target <= 20 MB)\n", r / 1024, b / 1073741824, l }'
}
repeats=$(((1 << 30) / $(stat -c %s "$DIR/code128.txt") + 1))
/usr/bin/time -v -o "$DIR/rss" "$CLI" encode -s "Code 128 Auto" \
    < <(for ((i = 0; i < repeats; i++)); do cat "$DIR/code128.txt"; done) >/dev/null
peak "lines, Code 128 Auto" $((repeats * $(stat -c %s "$DIR/code128.txt")))
awk '{ printf "\"%s\",%d\n", $0, NR }' "$DIR/code128.txt" >"$DIR/code128.csv"
repeats=$(((1 << 28) / $(stat -c %s "$DIR/code128.csv") + 1))
/usr/bin/time -v -o "$DIR/rss" "$CLI" encode --csv -s "Code 128 Auto" \
    < <(for ((i = 0; i < repeats; i++)); do cat "$DIR/code128.csv"; done) >/dev/null
peak "CSV, Code 128 Auto" $((repeats * $(stat -c %s "$DIR/code128.csv")))

# The Calc functions: one recalculation of 10,000 ORVANE cells in headless LibreOffice (slow to start).
if ((CALC)); then
    oxt="$BUILD_DIR/office/orvane.oxt"
    conf="$BUILD_DIR/office/tests/fonts.conf"
    if [[ -f $oxt && -f $conf ]]; then
        # Python-UNO comes with Debian's own Python, which may not be the first python3 on PATH.
        /usr/bin/python3 office/tests/calc_functions_test.py --bench 10000 "$oxt" "$CLI" "$conf" "$DIR/calc" |
            sed 's/$/   (target < 1 s)/'
    else
        echo "calc: $oxt or $conf is missing (build with the LibreOffice SDK)"
    fi
fi
