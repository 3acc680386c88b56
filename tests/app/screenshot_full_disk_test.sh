#!/usr/bin/env bash
# --screenshot writes its file whole or not at all: on a disk that is full, the old file stays as it was,
# no half-written file or leftover is left, and the window exits with 1. The disk is a 64 kB tmpfs, which
# only root can mount; elsewhere the test is skipped (exit 77).
set -uo pipefail
WINDOW=$1
DIR=$(mktemp -d)
trap 'umount "$DIR/disk" 2>/dev/null; rm -rf "$DIR"' EXIT
mkdir "$DIR/disk"
if [[ $(id -u) != 0 ]] || ! mount -t tmpfs -o size=64k tmpfs "$DIR/disk" 2>/dev/null; then
    echo "no tmpfs can be mounted here"
    exit 77
fi
echo "the old picture" >"$DIR/disk/old.png"
head -c 65536 /dev/zero >"$DIR/disk/filler" 2>/dev/null # written until the disk is full

QT_QPA_PLATFORM=offscreen "$WINDOW" --screenshot "$DIR/disk/old.png" --symbology "Code 39" --data HELLO \
    --encode >"$DIR/out" 2>&1
status=$?
fail() {
    echo "FAIL: $*" >&2
    cat "$DIR/out" >&2
    exit 1
}
((status == 1)) || fail "exit status $status, not 1"
grep -q "could not save the screenshot" "$DIR/out" || fail "no message"
[[ $(cat "$DIR/disk/old.png") == "the old picture" ]] || fail "the old file changed"
[[ $(ls -A "$DIR/disk" | tr '\n' ' ') == "filler old.png " ]] || fail "left: $(ls -A "$DIR/disk")"
echo "a full disk keeps the old screenshot"
