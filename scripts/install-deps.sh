#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Packages already present are skipped; works as root or through sudo.
set -euo pipefail

PACKAGES=(
    # Build and unit tests.
    build-essential cmake ninja-build pkg-config clang-format ccache
    # zlib: liborvane writes the PNG files of its drawing with it (libzint-dev is below).
    zlib1g-dev
    libgtest-dev libgmock-dev libcli11-dev
    # The window, rendering and its headless tests.
    qt6-base-dev libgl-dev qt6-svg-dev xvfb xauth fonts-liberation fontconfig libfontconfig-dev
    # Independent decoders and encoders the tests compare against.
    libzxing-dev libzint-dev zint zbar-tools
    # Our barcode fonts: generated with fontTools, checked with ots-sanitize.
    python3 python3-fonttools python3-munkres opentype-sanitizer fonts-ocr-b fonts-dejavu-core
    # End-to-end paste test: a real word processor and PDF tools; the HTML paste is driven through
    # LibreOffice's Python bridge, python3-uno, listed below with the Calc add-in.
    libreoffice-writer-nogui poppler-utils
    # Print output: EPS files rasterised by ghostscript in the print tests.
    ghostscript
    # Calc add-in (ORVANE sheet functions): the Calc engine, LibreOffice's Python bridge, and the SDK's
    # unoidl-write for the add-in's type library.
    libreoffice-calc-nogui python3-uno libreoffice-dev
    # The Python module: built offline with Debian's pybind11 and setuptools into a venv, tested with
    # pytest; the pandas example is tested too.
    python3-dev pybind11-dev python3-pybind11 python3-setuptools python3-wheel python3-venv python3-pip
    python3-pytest python3-pandas
    # Fuzzing (clang's libFuzzer and sanitizer runtimes) and benchmarks.
    clang libclang-rt-14-dev libbenchmark-dev hyperfine time
    # The WebAssembly build (js/, web/): emscripten, and dpkg-dev for apt-get source of libzint and zlib
    # (scripts/fetch-wasm-sources.sh); the fonts as WOFF2 (fontTools with brotli); Node.js for the
    # package's tests; the page's tests in headless Chromium through Selenium.
    emscripten dpkg-dev python3-brotli nodejs chromium chromium-driver python3-selenium
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exec "$(dirname "$0")/fetch-wasm-sources.sh"
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -o DPkg::Lock::Timeout=600 -qq
$SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
"$(dirname "$0")/fetch-wasm-sources.sh"
