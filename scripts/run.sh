#!/usr/bin/env bash
# Installs what is missing, builds, installs the barcode fonts for this user, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvane orvane-cli orvane_fonts

# Our barcode fonts, for this user (~/.local/share/fonts/orvane), so that documents pasted into other
# programs show barcodes too. `./build/cli/orvane-cli fonts uninstall` removes them again.
./build/cli/orvane-cli fonts install || echo "The barcode fonts could not be installed; the window still shows them." >&2

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the window on (DISPLAY is not set)." >&2
    echo "The command line works without one: ./build/cli/orvane-cli list" >&2
    exit 1
fi
exec ./build/app/orvane "$@"
