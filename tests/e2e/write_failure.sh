#!/usr/bin/env bash
# Output that cannot be written is an error, never a silent success: each command is run with standard
# output on /dev/full and closed, and must exit non-zero with a message that names the cause.
set -uo pipefail
CLI=$1
failures=0

check() { # check DESCRIPTION REDIRECT ARGS...
    local what=$1 redirect=$2 status err
    shift 2
    case $redirect in
    full) err=$("$CLI" "$@" 2>&1 >/dev/full </dev/null) ;;
    closed) err=$("$CLI" "$@" 2>&1 >&- </dev/null) ;;
    esac
    status=$?
    if ((status == 0 || status > 128)) || [[ $err != *"error writing standard output"* ]]; then
        echo "FAIL: $what to $redirect stdout: status $status, stderr: $err" >&2
        failures=$((failures + 1))
    fi
}

for redirect in full closed; do
    check "encode DATA" $redirect encode -s "Code 39" 12345678
    check "encode --json" $redirect encode -s "EAN 13" --json 5901234123457
    check "list" $redirect list
    check "glyphs" $redirect glyphs Kvel39_S3
    check "--help" $redirect --help
    check "encode --help" $redirect encode --help
    check "labels --help" $redirect labels --help
done
# Lines from standard input, more than one output block.
err=$(seq 1 100000 | "$CLI" encode -s "Code 128 Auto" 2>&1 >/dev/full)
status=$?
((status != 0 && status <= 128)) && [[ $err == *"No space left on device"* ]] ||
    { echo "FAIL: encode of 100000 lines to /dev/full: status $status, stderr: $err" >&2; failures=$((failures + 1)); }
((failures == 0)) && echo "every write failure was reported"
exit $((failures > 0))
