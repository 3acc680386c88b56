#!/usr/bin/env bash
# The window's copied rich text in a real client: LibreOffice opens each RTF (with the fonts of this
# build folder, through FONTCONFIG_FILE, and a throwaway profile) and writes a PDF; pdftoppm renders it at
# 300 dpi and zbarimg must read the expected text; pdffonts must list our font as embedded.
# Usage: label_e2e_test.sh ORVANE_LABEL_RTF FONTS_CONF WORK_DIR
set -euo pipefail
label_rtf=$1 fonts_conf=$2 work=$3

rm -rf "$work"
mkdir -p "$work/profile"
export FONTCONFIG_FILE=$fonts_conf HOME=$work
"$label_rtf" "$work"

# name, the family that must be embedded, and what zbarimg must read (expected texts worked out by hand:
# EAN-13 check digit 7, ITF-14 check digit 1, the DataBar GTIN 20012345678909 after its implied AI 01).
labels=(
    "code128|Kvel128_S3|CODE-128:A  {B}\\c   9 {{x}}"
    "ean13|KvelUPCEAN_HRBS3|EAN-13:5901234123457"
    "gs1-128|Kvel128_S3|CODE-128:010950123456789010AB12"
    "databar|KvelGS1D_S3|DataBar:0120012345678909"
    "itf14|KvelITF_S3|I2/5:12345678901231"
)

timeout 240 soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work"/*.rtf > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }

passed=0 failed=0
for entry in "${labels[@]}"; do
    IFS='|' read -r name family expected <<< "$entry"
    pdf="$work/$name.pdf"
    if [[ ! -f $pdf ]]; then
        echo "FAILED $name: LibreOffice wrote no PDF" >&2
        failed=$((failed + 1))
        continue
    fi
    pdftoppm -r 300 -gray -png -singlefile "$pdf" "$work/$name"
    read_back=$(zbarimg -q "$work/$name.png" 2>/dev/null || true)
    embedded=$(pdffonts "$pdf" | awk -v f="$family" 'index($1, "+" f) || $1 == f { print $(NF-4) }')
    if [[ $read_back == "$expected" && $embedded == yes ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED $name: zbarimg read '$read_back', expected '$expected'; $family embedded: '${embedded:-not in the PDF}'" >&2
        pdffonts "$pdf" >&2
        failed=$((failed + 1))
    fi
done
echo "label paste: $passed passed, $failed failed"
((failed == 0))
