#!/usr/bin/env bash
# Installs what is missing, builds, installs the barcode fonts for this user, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvane orvane-cli orvane_fonts orvane_oxt

# Our barcode fonts, for this user (~/.local/share/fonts/orvane), so that documents pasted into other
# programs show barcodes too. `./build/cli/orvane-cli fonts uninstall` removes them again.
./build/cli/orvane-cli fonts install || echo "The barcode fonts could not be installed; the window still shows them." >&2

# The spreadsheet functions ORVANE, ORVANE.TEXT and ORVANE.ADVICE for LibreOffice Calc, for this user
# (for every user when run as root, which unopkg refuses to do per user). `unopkg remove org.orvane.calc`
# (with --shared as root) removes them again.
unopkg_scope=()
[[ $(id -u) -eq 0 ]] && unopkg_scope=(--shared)
unopkg add "${unopkg_scope[@]}" --force --suppress-license build/office/orvane.oxt ||
    echo "The Calc extension could not be installed; build/office/orvane.oxt can be added from Calc's Extension Manager." >&2

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the window on (DISPLAY is not set)." >&2
    echo "The command line works without one: ./build/cli/orvane-cli list" >&2
    exit 1
fi
exec ./build/app/orvane "$@"
