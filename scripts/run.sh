#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application window.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvane orvane-cli

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the window on (DISPLAY is not set)." >&2
    echo "The command line works without one: ./build/cli/orvane-cli list" >&2
    exit 1
fi
exec ./build/app/orvane "$@"
