#!/usr/bin/env bash
# The window's copied rich text in a real client. LibreOffice opens each RTF (with the fonts of this
# build folder, through FONTCONFIG_FILE, and a throwaway profile) and writes a PDF; each HTML flavour is
# pasted into a new Writer document as a user's Ctrl+V does (label_paste.py) and written as a PDF too.
# pdftoppm renders every PDF at 300 dpi and zbarimg must read the expected text; pdffonts must list our
# font as embedded.
# Usage: label_e2e_test.sh ORVANE_LABEL_RTF FONTS_CONF WORK_DIR
set -euo pipefail
label_rtf=$1 fonts_conf=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/profile"
export FONTCONFIG_FILE=$fonts_conf HOME=$work
"$label_rtf" "$work"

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

timeout 240 soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work"/*.rtf > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }
timeout 240 /usr/bin/python3 "$here/label_paste.py" "$work/profile" "$work" "$work"/*.html \
    > "$work/paste.log" 2>&1 || { cat "$work/paste.log" >&2; exit 1; }

passed=0 failed=0
# check PDF_NAME FAMILY EXPECTED
check() {
    local pdf="$work/$1.pdf" family=$2 expected=$3
    if [[ ! -f $pdf ]]; then
        echo "FAILED $1: LibreOffice wrote no PDF" >&2
        failed=$((failed + 1))
        return
    fi
    # The top of the page at 300 dpi, where the label is: zbarimg has a quarter of a page to search.
    pdftoppm -r 300 -gray -png -singlefile -x 0 -y 0 -W 2480 -H 900 "$pdf" "$work/$1"
    local read_back embedded
    read_back=$(zbarimg -q "$work/$1.png" 2>/dev/null || true)
    embedded=$(pdffonts "$pdf" | awk -v f="$family" 'index($1, "+" f) || $1 == f { print $(NF-4) }')
    if [[ $read_back == "$expected" && $embedded == yes ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED $1: zbarimg read '$read_back', expected '$expected'; $family embedded: '${embedded:-not in the PDF}'" >&2
        pdffonts "$pdf" >&2
        failed=$((failed + 1))
    fi
}
for entry in "${labels[@]}"; do
    IFS='|' read -r name family expected <<< "$entry"
    check "$name" "$family" "$expected"        # the RTF flavour
    check "$name-html" "$family" "$expected"   # the HTML flavour, pasted
done
echo "label paste: $passed passed, $failed failed"
((failed == 0))
