#!/usr/bin/env bash
# orvane-cli encode --csv over 500 Code 128 rows with commas, quotes, spaces and line breaks in fields:
#   csv_roundtrip.sh ORVANE_CLI roundtrip     every row comes back field for field, encoded as lines mode
#                                             encodes the same data
#   csv_roundtrip.sh ORVANE_CLI libreoffice   LibreOffice Calc opens the output (CSV to .ods, headless)
#                                             and exports it back with every cell intact
#   csv_roundtrip.sh ORVANE_CLI stream MB RSS_MB
#                                             MB of rows with quoted line breaks stream through with
#                                             every row written and a peak RSS under RSS_MB (0: unchecked)
set -euo pipefail
cli=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
py() { /usr/bin/python3 "$here/csv_roundtrip.py" "$@"; }

if [[ $mode == stream ]]; then
    mb=$3
    max_rss_mb=$4
    row=$'1,"Order 0000001, ""Aa""/0","line one\nline two"'
    rows=$((mb * 1024 * 1024 / (${#row} + 1)))
    set +o pipefail # yes ends on SIGPIPE when head has its rows
    yes "$row" | head -n $((rows * 2)) |
        /usr/bin/time -f %M -o "$work/rss" "$cli" encode -s "Code 128 Auto" --csv --column 2 |
        wc -l > "$work/lines"
    status=${PIPESTATUS[2]}
    set -o pipefail
    lines=$(cat "$work/lines")
    rss_mb=$(($(tail -1 "$work/rss") / 1024))
    echo "csv_roundtrip: $rows rows ($mb MB): exit $status, $lines lines out, peak RSS $rss_mb MB"
    ((status == 0 && lines == rows * 2)) || exit 1
    ((max_rss_mb == 0 || rss_mb < max_rss_mb)) || { echo "csv_roundtrip: peak RSS over $max_rss_mb MB" >&2; exit 1; }
    exit 0
fi

py generate "$work/in.csv" "$work/skus.jsonl"
"$cli" encode -s "Code 128 Auto" --csv --header --column sku < "$work/in.csv" > "$work/out.csv"

case $mode in
roundtrip)
    "$cli" encode -s "Code 128 Auto" --input jsonl --json < "$work/skus.jsonl" > "$work/expected.jsonl"
    py check "$work/in.csv" "$work/out.csv" "$work/expected.jsonl"
    ;;
libreoffice)
    # Comma, double quote, UTF-8 (76), from line 1; all six columns as text (format 2), so that Calc keeps
    # each cell as written instead of reading numbers or dates into it.
    import='CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2'
    export='csv:Text - txt - csv (StarCalc):44,34,76,1'
    soffice=(timeout 300 soffice "-env:UserInstallation=file://$work/profile" --headless)
    "${soffice[@]}" --infilter="$import" --convert-to ods --outdir "$work/ods" "$work/out.csv" \
        > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }
    "${soffice[@]}" --convert-to "$export" --outdir "$work/back" "$work/ods/out.ods" \
        >> "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }
    [[ -s $work/back/out.csv ]] || { cat "$work/soffice.log" >&2; echo "csv_roundtrip: no export" >&2; exit 1; }
    py compare "$work/out.csv" "$work/back/out.csv"
    ;;
*)
    echo "csv_roundtrip: unknown mode $mode" >&2
    exit 2
    ;;
esac
