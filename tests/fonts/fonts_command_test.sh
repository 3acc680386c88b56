#!/usr/bin/env bash
# orvane-cli fonts status|install|uninstall against a throwaway home: fontconfig is given a setup that
# sees only that home's fonts, so neither the real user's fonts nor a system-wide install can interfere.
# Usage: fonts_command_test.sh ORVANE_CLI PYTHON WORK_DIR FAMILY_COUNT
set -euo pipefail
cli=$1 python=$2 work=$3 families=$4

rm -rf "$work"
mkdir -p "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir prefix="xdg">fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
fail() { echo "FAILED: $*" >&2; exit 1; }

# Nothing installed: every family is reported missing, and the exit code says so.
if "$cli" fonts status > "$work/before.txt"; then fail "status exits 0 with no fonts installed"; fi
[[ $(grep -c ' no ' "$work/before.txt") == "$families" ]] || fail "not every family reported missing: $(cat "$work/before.txt")"

# Install: every font and the licence in ~/.local/share/fonts/orvane, all complete.
"$cli" fonts install | grep -q "installed $families fonts" || fail "install did not report $families fonts"
[[ $(ls "$XDG_DATA_HOME/fonts/orvane"/*.ttf | wc -l) == "$families" ]] || fail "$families font files not installed"
[[ -f "$XDG_DATA_HOME/fonts/orvane/OFL.txt" ]] || fail "the licence was not installed"
"$cli" fonts status > "$work/after.txt" || fail "status after install: $(cat "$work/after.txt")"
grep -q "^KvelUPCEAN_HRBS3 *yes *all 68 *$XDG_DATA_HOME/fonts/orvane/KvelUPCEAN_HRBS3.ttf" "$work/after.txt" ||
    fail "extended-style font not reported complete: $(cat "$work/after.txt")"

# A font that lacks characters is named with what it lacks: keep only the digits of Code 39.
"$python" -m fontTools.subset "$XDG_DATA_HOME/fonts/orvane/Kvel39_S3.ttf" --unicodes=U+0030-0039 \
    --output-file="$work/subset.ttf"
mv "$work/subset.ttf" "$XDG_DATA_HOME/fonts/orvane/Kvel39_S3.ttf"
fc-cache -f "$XDG_DATA_HOME/fonts/orvane"
if "$cli" fonts status > "$work/partial.txt"; then fail "status exits 0 with an incomplete font"; fi
grep -q "^Kvel39_S3 *yes *34 of 44 missing: U+0020 U+0024" "$work/partial.txt" ||
    fail "incomplete font not reported: $(cat "$work/partial.txt")"

# Uninstall removes ours and nothing else: the cut-down font is no longer one of ours, so it stays, is
# named, and the exit code says that not everything went.
touch "$XDG_DATA_HOME/fonts/orvane/someone-elses.ttf"
if "$cli" fonts uninstall 2> "$work/uninstall.txt"; then fail "uninstall exits 0 with a changed font kept"; fi
grep -q "removed $((families - 1)) fonts .*; kept: Kvel39_S3.ttf (a different file)" "$work/uninstall.txt" ||
    fail "uninstall did not report what it kept: $(cat "$work/uninstall.txt")"
[[ $(ls "$XDG_DATA_HOME/fonts/orvane") == $'Kvel39_S3.ttf\nsomeone-elses.ttf' ]] ||
    fail "uninstall left or took the wrong files: $(ls "$XDG_DATA_HOME/fonts/orvane")"
if "$cli" fonts status > /dev/null; then fail "status exits 0 after uninstall"; fi
echo "fonts command: status, install, incomplete font, uninstall passed"
