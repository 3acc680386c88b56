#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvane-cli

./build/cli/orvane-cli list
echo
echo "Code 39 of the sample data 12345678, with its check character:"
./build/cli/orvane-cli encode -s "Code 39" --check-digit --json 12345678
