#!/usr/bin/env bash
# Bad input through orvane-cli, end to end, with generated input streamed through a pipe:
#   bad_input.sh ORVANE_CLI CASE [STREAM_MEGABYTES, default 1024] [STREAM_PEAK_RSS_MB, default 20; 0: unchecked]
# Each case checks the exit status, that output lines stay aligned with input lines (also when a bad line
# stops the run: the output of every line before it is there, whole), and where it matters the peak
# memory. Cases: stream, long-line, nul, invalid-first, invalid-middle, invalid-last, no-final-newline,
# crlf, jsonl.
set -euo pipefail

CLI=$1
CASE=$2
STREAM_MB=${3:-1024}
STREAM_RSS_MB=${4:-20}
HERE=$(cd "$(dirname "$0")" && pwd)
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT

fail() {
    echo "FAIL ($CASE): $*" >&2
    exit 1
}

# run EXPECTED_STATUS ARGS...: orvane-cli with standard input from $DIR/in, output in $DIR/out and
# $DIR/err; a crash (status above 128) or any other status than the expected one fails.
run() {
    local expected=$1 status=0
    shift
    "$CLI" encode "$@" <"$DIR/in" >"$DIR/out" 2>"$DIR/err" || status=$?
    ((status == expected)) || fail "exit status $status, expected $expected; stderr: $(head -c 300 "$DIR/err")"
}

expect_output() {
    printf '%s' "$1" >"$DIR/expected"
    cmp -s "$DIR/out" "$DIR/expected" || fail "output differs: got '$(head -c 300 "$DIR/out")'"
}

# Peak resident set of the last command run under /usr/bin/time -v, in kB.
peak_kb() {
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/time"
}

# A bad line among five lines "1" to "5" stops the run: status 1, a message with the line number, the
# encoded lines before it and nothing after.
bad_line_at() {
    local at=$1 bad=$2 ending=$3 expected=""
    : >"$DIR/in"
    for i in 1 2 3 4 5; do
        if ((i == at)); then
            printf '%b' "$bad" >>"$DIR/in"
        else
            printf '%s' "$i" >>"$DIR/in"
        fi
        if ((i < 5)) || [[ $ending == newline ]]; then
            printf '\n' >>"$DIR/in"
        fi
        ((i < at)) && expected+="*$i*"$'\n'
    done
    run 1 -s "Code 39"
    expect_output "$expected"
    grep -q "line $at: not valid UTF-8" "$DIR/err" || fail "message: $(cat "$DIR/err")"
}

case $CASE in
stream)
    # Random lines, streamed; a fast symbology keeps the gigabyte short. Memory must stay flat.
    python3 "$HERE/random_lines.py" "$STREAM_MB" 2>"$DIR/lines" |
        /usr/bin/time -v -o "$DIR/time" "$CLI" encode -s "EXT 2" | wc -l >"$DIR/count"
    [[ $(cat "$DIR/count") == "$(cat "$DIR/lines")" ]] ||
        fail "$(cat "$DIR/count") output lines for $(cat "$DIR/lines") input lines"
    ((STREAM_RSS_MB == 0 || $(peak_kb) < STREAM_RSS_MB * 1024)) || fail "peak RSS $(peak_kb) kB over a $STREAM_MB MB stream"
    echo "stream: $(cat "$DIR/lines") lines ($STREAM_MB MB), peak RSS $(peak_kb) kB"
    ;;
long-line)
    # A line just under the limit of 1 MiB is encoded (cut to Code 39's 255 characters); a line of
    # STREAM_MB / 10 MB (100 MB for the gigabyte), and never less than 2 MB, stops the run with its line
    # number, after the lines before it were written, and memory stays bounded by the limit, not by the
    # line.
    megabytes=$((STREAM_MB >= 20 ? STREAM_MB / 10 : 2))
    {
        python3 -c "import sys; sys.stdout.write('1234567890' * 104857 + '\n')"
        echo 42
        python3 -c "import sys; sys.stdout.write('1234567890' * ($megabytes * 104857)); print('7')"
        echo 43
    } | /usr/bin/time -v -o "$DIR/time" "$CLI" encode -s "Code 39" >"$DIR/out" 2>"$DIR/err" && fail "exit status 0"
    first=$(printf '1234567890%.0s' {1..26})
    expect_output "*${first:0:255}*"$'\n'"*42*"$'\n'
    grep -q "line 3: longer than 1048576 bytes" "$DIR/err" || fail "message: $(head -c 300 "$DIR/err")"
    # STREAM_RSS_MB 0 (the sanitizer build, whose quarantine keeps freed memory) leaves memory unchecked.
    ((STREAM_RSS_MB == 0 || $(peak_kb) < 64 * 1024)) || fail "peak RSS $(peak_kb) kB for a $megabytes MB line"
    echo "long-line: $megabytes MB line refused, peak RSS $(peak_kb) kB"
    ;;
nul)
    # NUL is a character like any other: Code 39 ASCII writes it as %U.
    printf 'A\0B\n\0\n\0' >"$DIR/in"
    run 0 -s "Code 39 ASCII"
    expect_output $'*A%UB*\n*%U*\n*%U*\n'
    ;;
invalid-first)
    bad_line_at 1 '\xff\xfe' newline
    ;;
invalid-middle)
    bad_line_at 3 'A\xed\xa0\x80B' newline # an encoded surrogate
    bad_line_at 3 '\xc0\xaf' newline       # an overlong "/"
    # Far into a stream: every line before the bad one is out, whole, although output is buffered.
    seq 0 199999 >"$DIR/in"
    printf '\xe9t\xe9\nafter\n' >>"$DIR/in" # Latin-1, not UTF-8
    run 1 -s "Code 39"
    [[ $(wc -l <"$DIR/out") == 200000 && $(tail -n 1 "$DIR/out") == "*199999*" ]] ||
        fail "$(wc -l <"$DIR/out") lines before the bad line 200001, last '$(tail -n 1 "$DIR/out")'"
    grep -q "line 200001: not valid UTF-8" "$DIR/err" || fail "message: $(cat "$DIR/err")"
    ;;
invalid-last)
    bad_line_at 5 '\xe2\x82' newline    # a sequence cut short
    bad_line_at 5 '5\xe2\x82' no-newline # the same without a final newline
    ;;
no-final-newline)
    printf '1\n2' >"$DIR/in"
    run 0 -s "Code 39"
    expect_output $'*1*\n*2*\n'
    ;;
crlf)
    # CRLF ends a line like LF; a CR inside a line is data (Code 39 drops it, Code 39 ASCII keeps it).
    printf '1\r\n2\r\n\r\n3\r4\r\n5' >"$DIR/in"
    run 0 -s "Code 39"
    expect_output $'*1*\n*2*\n**\n*34*\n*5*\n'
    run 0 -s "Code 39 ASCII"
    expect_output $'*1*\n*2*\n**\n*3$M4*\n*5*\n'
    ;;
jsonl)
    # JSON lines, CRLF among them; a line that is not one JSON string stops the run at its number.
    printf '"1"\r\n"A\\u0000B"\n  "\\ud800x"  \nnot json\n"5"\n' >"$DIR/in"
    run 1 -s "Code 39 ASCII" --input jsonl
    expect_output $'*1*\n*A%UB*\n*+X*\n' # the lone surrogate is dropped
    grep -q "line 4: not a JSON string literal" "$DIR/err" || fail "message: $(cat "$DIR/err")"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$CASE: passed"
