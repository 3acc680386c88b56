#!/usr/bin/env bash
# The window's --quit-after-first-paint, as scripts/bench.sh runs it: it exits with 0 after printing one
# whole number of milliseconds on standard output, and --help does not list it. No bound on the figure:
# speed is measured in scripts/bench.sh.
#   tests/app/first_paint_test.sh path/to/orvane
set -euo pipefail
ORVANE=$1
export QT_QPA_PLATFORM=offscreen

out=$(timeout 60 "$ORVANE" --quit-after-first-paint 2>/dev/null) || {
    echo "FAIL: --quit-after-first-paint exited with $?"
    exit 1
}
if [[ ! $out =~ ^[0-9]+$ ]]; then
    echo "FAIL: expected one whole number of milliseconds, got: $out"
    exit 1
fi
if timeout 60 "$ORVANE" --help 2>/dev/null | grep -q quit-after-first-paint; then
    echo "FAIL: --help lists the benchmark's option"
    exit 1
fi
echo "first paint after $out ms"
