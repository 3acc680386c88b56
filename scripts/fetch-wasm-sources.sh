#!/usr/bin/env bash
# Fetches the C sources that the WebAssembly build compiles besides our own, libzint and zlib, as
# Debian's source packages (apt-get source), into build-cache/wasm/src; nothing of them enters our tree.
# Adds a deb-src entry for the release's main archive when apt has none. Run by scripts/install-deps.sh;
# does nothing when both are there.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=${ORVANE_WASM_CACHE:-$PWD/build-cache/wasm}/src
PACKAGES=(zint zlib)

have() { compgen -G "$SRC/$1-[0-9]*/" >/dev/null; }
missing=()
for p in "${PACKAGES[@]}"; do
    have "$p" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    $SUDO tee /etc/apt/sources.list.d/orvane-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $SUDO apt-get update -o DPkg::Lock::Timeout=600 -qq
fi
mkdir -p "$SRC"
cd "$SRC"
echo "Fetching the source packages: ${missing[*]}"
apt-get source -qq "${missing[@]}" 2>&1 | grep -v "unsandboxed" || true
for p in "${missing[@]}"; do
    have "$p" || { echo "fetch-wasm-sources: apt-get source $p left no $SRC/$p-*/" >&2; exit 1; }
done
