#!/usr/bin/env bash
# 2D symbols as the clipboard's rich text in a real client: LibreOffice converts each RTF to PDF and
# pastes each HTML into Writer (label_paste.py), with the fonts of this build folder; pdftoppm renders
# the top of each page at 300 dpi, zxing-cpp (orvane-zxing-read) must read the data, zbarimg too for
# QR Code, and pdffonts must list KvelMatrix_S3 as embedded.
# Usage: matrix_paste_test.sh ORVANE_MATRIX_RTF ORVANE_ZXING_READ FONTS_CONF WORK_DIR
set -euo pipefail
matrix_rtf=$1 reader=$2 fonts_conf=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/profile"
export FONTCONFIG_FILE=$fonts_conf HOME=$work
"$matrix_rtf" "$work"

# name, zxing-cpp's format, what it must read (GS1 element strings without parentheses), zbarimg's reading
symbols=(
    "qr|QRCode|https://example.com/p/0001|QR-Code:https://example.com/p/0001"
    "qr-utf8|QRCode|Grüße aus Köln|"
    "datamatrix-gs1|DataMatrix|010950110153000317251231|"
    "pdf417|PDF417|PDF417 pasted|"
    "aztec|Aztec|Aztec pasted|"
)

timeout 240 soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work"/*.rtf > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }
timeout 240 /usr/bin/python3 "$here/label_paste.py" "$work/profile" "$work" "$work"/*.html \
    > "$work/paste.log" 2>&1 || { cat "$work/paste.log" >&2; exit 1; }

passed=0 failed=0
# check PDF_NAME FORMAT EXPECTED ZBAR_EXPECTED
check() {
    local pdf="$work/$1.pdf" format=$2 expected=$3 zbar=$4
    if [[ ! -f $pdf ]]; then
        echo "FAILED $1: LibreOffice wrote no PDF" >&2
        failed=$((failed + 1))
        return
    fi
    pdftoppm -r 300 -gray -png -singlefile -x 0 -y 0 -W 2480 -H 1400 "$pdf" "$work/$1"
    local read_back zbar_read embedded
    read_back=$("$reader" "$work/$1.png" "$format")
    zbar_read=$(zbarimg -q "$work/$1.png" 2>/dev/null || true)
    embedded=$(pdffonts "$pdf" | awk 'index($1, "+KvelMatrix_S3") || $1 == "KvelMatrix_S3" { print $(NF-4) }')
    if [[ $read_back == "$expected" && (-z $zbar || $zbar_read == "$zbar") && $embedded == yes ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED $1: zxing-cpp read '$read_back', expected '$expected'; zbarimg read '$zbar_read'" \
             "(expected '${zbar:-anything}'); KvelMatrix_S3 embedded: '${embedded:-not in the PDF}'" >&2
        failed=$((failed + 1))
    fi
}
for entry in "${symbols[@]}"; do
    IFS='|' read -r name format expected zbar <<< "$entry"
    check "$name" "$format" "$expected" "$zbar"        # the RTF flavour
    check "$name-html" "$format" "$expected" "$zbar"   # the HTML flavour, pasted
done
echo "matrix paste: $passed passed, $failed failed"
((failed == 0))
