#!/usr/bin/env bash
# The window's copied rich text in a real client, for linear symbols and 2D ones in the matrix font.
# LibreOffice opens each RTF (with the fonts of this build folder, through FONTCONFIG_FILE, and a
# throwaway profile) and writes a PDF; each HTML flavour is pasted into a new Writer document as a user's
# Ctrl+V does (label_paste.py) and written as a PDF too: one LibreOffice start for all the RTF files and
# one for all the pastes. pdftoppm renders the top of every page at 300 dpi; zbarimg must read each
# linear symbol's text, zxing-cpp (orvane-zxing-read) each 2D symbol's data, and zbarimg the QR Code's
# too; pdffonts must list our font as embedded.
# Usage: label_e2e_test.sh ORVANE_LABEL_RTF FONTS_CONF WORK_DIR [ORVANE_MATRIX_RTF ORVANE_ZXING_READ]
set -euo pipefail
label_rtf=$1 fonts_conf=$2 work=$3 matrix_rtf=${4:-} reader=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/profile"
export FONTCONFIG_FILE=$fonts_conf HOME=$work
"$label_rtf" "$work"
[[ -z $matrix_rtf ]] || "$matrix_rtf" "$work"

# name, the family that must be embedded, and what zbarimg must read (expected texts worked out by hand:
# EAN-13 check digit 7, ITF-14 check digit 1, the DataBar GTIN 20012345678909 after its implied AI 01;
# zbarimg gives Code 93 without its two check characters).
labels=(
    "code128|Kvel128_S3|CODE-128:A  {B}\\c   9 {{x}}"
    "ean13|KvelUPCEAN_HRBS3|EAN-13:5901234123457"
    "gs1-128|Kvel128_S3|CODE-128:010950123456789010AB12"
    "databar|KvelGS1D_S3|DataBar:0120012345678909"
    "itf14|KvelITF_S3|I2/5:12345678901231"
    'code93|Kvel93_S3|CODE-93:CODE 93-$/+%.'
)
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
# embedded PDF FAMILY: "yes" when pdffonts lists the family as embedded
embedded() {
    pdffonts "$1" | awk -v f="$2" 'index($1, "+" f) || $1 == f { print $(NF-4) }'
}
# written NAME: whether LibreOffice wrote NAME.pdf, which is then rendered to NAME.png (the top of its
# page, where the symbol is: a reader has part of a page to search)
written() {
    if [[ ! -f $work/$1.pdf ]]; then
        echo "FAILED $1: LibreOffice wrote no PDF" >&2
        failed=$((failed + 1))
        return 1
    fi
    pdftoppm -r 300 -gray -png -singlefile -x 0 -y 0 -W 2480 -H "$2" "$work/$1.pdf" "$work/$1"
}
# check_label NAME FAMILY EXPECTED
check_label() {
    written "$1" 900 || return 0
    local read_back is_embedded
    read_back=$(zbarimg -q "$work/$1.png" 2>/dev/null || true)
    is_embedded=$(embedded "$work/$1.pdf" "$2")
    if [[ $read_back == "$3" && $is_embedded == yes ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED $1: zbarimg read '$read_back', expected '$3'; $2 embedded: '${is_embedded:-not in the PDF}'" >&2
        pdffonts "$work/$1.pdf" >&2
        failed=$((failed + 1))
    fi
}
# check_symbol NAME FORMAT EXPECTED ZBAR_EXPECTED
check_symbol() {
    written "$1" 1400 || return 0
    local read_back zbar_read is_embedded
    read_back=$("$reader" "$work/$1.png" "$2")
    zbar_read=$(zbarimg -q "$work/$1.png" 2>/dev/null || true)
    is_embedded=$(embedded "$work/$1.pdf" KvelMatrix_S3)
    if [[ $read_back == "$3" && (-z $4 || $zbar_read == "$4") && $is_embedded == yes ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED $1: zxing-cpp read '$read_back', expected '$3'; zbarimg read '$zbar_read'" \
             "(expected '${4:-anything}'); KvelMatrix_S3 embedded: '${is_embedded:-not in the PDF}'" >&2
        failed=$((failed + 1))
    fi
}
for entry in "${labels[@]}"; do
    IFS='|' read -r name family expected <<< "$entry"
    check_label "$name" "$family" "$expected"        # the RTF flavour
    check_label "$name-html" "$family" "$expected"   # the HTML flavour, pasted
done
if [[ -n $matrix_rtf ]]; then
    for entry in "${symbols[@]}"; do
        IFS='|' read -r name format expected zbar <<< "$entry"
        check_symbol "$name" "$format" "$expected" "$zbar"
        check_symbol "$name-html" "$format" "$expected" "$zbar"
    done
fi
echo "label paste: $passed passed, $failed failed"
((failed == 0))
