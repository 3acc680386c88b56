#!/usr/bin/env bash
# orvane-cli fonts install|uninstall|status where a careless or hostile setup meets them: symbolic links
# planted in the user's font folder (to a file, dangling, to our own font, the folder itself), files of
# our names that are not our fonts, a relative HOME or XDG_DATA_HOME, fonts beside a copy of the
# program, and standard output on /dev/full or closed. Each case starts from a fresh throwaway home, the
# only fonts fontconfig sees.
# Usage: fonts_install_safety_test.sh ORVANE_CLI BUILT_FONT_DIR WORK_DIR
set -euo pipefail
cli=$1 built=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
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

# A fresh home and an empty folder outside it; $fonts is where install puts our fonts.
fresh_home() {
    rm -rf "$work/home" "$work/outside" "$work/cache"
    mkdir -p "$work/home" "$work/outside"
    export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
    fonts="$XDG_DATA_HOME/fonts/orvane"
}

# Every built font except those named is in $fonts as a regular file with the built bytes.
expect_installed_except() {
    local ttf name
    for ttf in "$built"/*.ttf; do
        name=$(basename "$ttf")
        [[ " $* " == *" $name "* ]] && continue
        [[ -f "$fonts/$name" && ! -L "$fonts/$name" ]] && cmp -s "$ttf" "$fonts/$name" ||
            fail "$name not installed as our font"
    done
}
families=$(ls "$built"/*.ttf | wc -l)

# Symbolic links in place of fonts: install never writes through them, and neither install nor
# uninstall replaces or removes them, even one that points at our own font.
fresh_home
mkdir -p "$fonts"
echo precious > "$work/outside/victim.txt"
ln -s "$work/outside/victim.txt" "$fonts/Kvel39_S3.ttf"
ln -s "$work/outside/created.ttf" "$fonts/Kvel93_S3.ttf"
ln -s "$built/Kvel128_S3.ttf" "$fonts/Kvel128_S3.ttf"
if "$cli" fonts install > "$work/out.txt" 2> "$work/err.txt"; then fail "install exits 0 with links in place"; fi
[[ $(cat "$work/outside/victim.txt") == precious ]] || fail "install wrote through a link"
[[ ! -e "$work/outside/created.ttf" ]] || fail "install created a file through a dangling link"
grep -q "installed $((families - 3)) of $families fonts" "$work/err.txt" || fail "install message: $(cat "$work/err.txt")"
for name in Kvel39_S3.ttf Kvel93_S3.ttf Kvel128_S3.ttf; do
    [[ -L "$fonts/$name" ]] || fail "install replaced the link $name"
    grep -q "$name (a symbolic link)" "$work/err.txt" || fail "install did not name $name: $(cat "$work/err.txt")"
done
expect_installed_except Kvel39_S3.ttf Kvel93_S3.ttf Kvel128_S3.ttf
if "$cli" fonts uninstall > "$work/out.txt" 2> "$work/err.txt"; then fail "uninstall exits 0 with links kept"; fi
grep -q "removed $((families - 3)) fonts" "$work/err.txt" || fail "uninstall message: $(cat "$work/err.txt")"
for name in Kvel39_S3.ttf Kvel93_S3.ttf Kvel128_S3.ttf; do
    [[ -L "$fonts/$name" ]] || fail "uninstall removed the link $name"
done
[[ -f "$built/Kvel128_S3.ttf" && $(cat "$work/outside/victim.txt") == precious ]] || fail "uninstall followed a link"
[[ -z $(find "$fonts" -type f) ]] || fail "uninstall left our files: $(find "$fonts" -type f)"

# The folder itself a link: nothing is written into or removed from where it points.
fresh_home
mkdir -p "$XDG_DATA_HOME/fonts" "$work/outside/elsewhere"
ln -s "$work/outside/elsewhere" "$fonts"
if "$cli" fonts install 2> "$work/err.txt"; then fail "install exits 0 into a linked folder"; fi
grep -q "symbolic link" "$work/err.txt" || fail "install into a linked folder: $(cat "$work/err.txt")"
[[ -z $(ls -A "$work/outside/elsewhere") ]] || fail "install wrote through the linked folder"
cp "$built/Kvel39_S3.ttf" "$work/outside/elsewhere/"
if "$cli" fonts uninstall 2> "$work/err.txt"; then fail "uninstall exits 0 on a linked folder"; fi
[[ -L "$fonts" && -f "$work/outside/elsewhere/Kvel39_S3.ttf" ]] || fail "uninstall went through the linked folder"

# Files of our names that are not our fonts (another file, a folder) are neither replaced nor
# removed; the other families go in and out, and both commands say what they left.
fresh_home
mkdir -p "$fonts"
printf 'someone else' > "$fonts/KvelMSI_S3.ttf"
mkdir "$fonts/KvelITF_S3.ttf"
if "$cli" fonts install 2> "$work/err.txt"; then fail "install exits 0 over a foreign file"; fi
grep -q "KvelMSI_S3.ttf (a different file)" "$work/err.txt" || fail "foreign file not named: $(cat "$work/err.txt")"
grep -q "KvelITF_S3.ttf (not a regular file)" "$work/err.txt" || fail "folder not named: $(cat "$work/err.txt")"
[[ $(cat "$fonts/KvelMSI_S3.ttf") == "someone else" && -d "$fonts/KvelITF_S3.ttf" ]] || fail "install replaced a foreign file"
expect_installed_except KvelMSI_S3.ttf KvelITF_S3.ttf
if "$cli" fonts uninstall 2> "$work/err.txt"; then fail "uninstall exits 0 with a foreign file kept"; fi
grep -q "removed $((families - 2)) fonts.*kept: KvelITF_S3.ttf (not a regular file), KvelMSI_S3.ttf (a different file)" \
    "$work/err.txt" || fail "uninstall message: $(cat "$work/err.txt")"
[[ $(ls -A "$fonts") == $'KvelITF_S3.ttf\nKvelMSI_S3.ttf' ]] || fail "uninstall took the wrong files: $(ls "$fonts")"

# A relative HOME or XDG_DATA_HOME is refused, and nothing is made in the working folder.
fresh_home
mkdir -p "$work/cwd"
for setting in "HOME=relative-home" "HOME=$HOME XDG_DATA_HOME=relative-share"; do
    for command in install uninstall; do
        if (cd "$work/cwd" && env -u XDG_DATA_HOME $setting "$cli" fonts $command 2> "$work/err.txt"); then
            fail "$command exits 0 with $setting"
        fi
        grep -q "is not an absolute path" "$work/err.txt" || fail "$command with $setting: $(cat "$work/err.txt")"
    done
done
[[ -z $(ls -A "$work/cwd") && ! -e "$HOME/.local" ]] || fail "fonts written for a relative home"

# A folder name with a control character is shown escaped, never sent to the terminal as it is.
fresh_home
odd="$work/home/"$'\e[2J'"share"
mkdir -p "$odd"
XDG_DATA_HOME="$odd" "$cli" fonts install > "$work/out.txt" 2>&1 || fail "install into $odd: $(cat "$work/out.txt")"
if grep -q $'\e' "$work/out.txt"; then fail "install wrote a raw escape"; fi
grep -qF 'home/\x1B[2Jshare/fonts/orvane' "$work/out.txt" || fail "escaped folder name: $(cat -v "$work/out.txt")"

# A copy of the program beside a fonts folder of someone else's still installs the built fonts.
fresh_home
mkdir -p "$work/copy/cli" "$work/copy/fonts"
for file in "$cli" "$(dirname "$cli")"/*.so*; do
    [[ -e $file ]] && { ln "$file" "$work/copy/cli/" 2> /dev/null || cp "$file" "$work/copy/cli/"; }
done
for ttf in "$built"/*.ttf; do printf 'planted' > "$work/copy/fonts/$(basename "$ttf")"; done
"$work/copy/cli/$(basename "$cli")" fonts install > /dev/null || fail "install from a copy of the program"
expect_installed_except

# A status table that cannot be written is an error, on /dev/full and on a closed standard output.
"$cli" fonts status > /dev/null || fail "status after install"
if "$cli" fonts status > /dev/full 2> "$work/err.txt"; then fail "status exits 0 on /dev/full"; fi
grep -q "standard output" "$work/err.txt" || fail "status on /dev/full: $(cat "$work/err.txt")"
if "$cli" fonts status >&- 2> "$work/err.txt"; then fail "status exits 0 with standard output closed"; fi
grep -q "standard output" "$work/err.txt" || fail "status with standard output closed: $(cat "$work/err.txt")"
if "$cli" fonts install > /dev/full 2> /dev/null; then fail "install exits 0 with its report lost"; fi
echo "fonts install safety: links, linked folder, foreign files, relative home, escaped folder, copied program, lost output passed"
