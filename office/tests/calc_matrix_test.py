#!/usr/bin/python3
"""2D symbols from Calc: =ORVANE("QR Code";A1) and the other 2D symbologies in cells set in the matrix
font with wrap on, exported to PDF by a headless LibreOffice, rendered at 300 dpi by pdftoppm and read
back by zxing-cpp (orvane-zxing-read), and by zbarimg for QR Code.

Usage: calc_matrix_test.py OXT FONTS_CONF ZXING_READ WORK_DIR
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_sheet as fs  # noqa: E402
from office_session import Office, zbar_image, finish  # noqa: E402

ORVANE = "ORG.ORVANE.CALC.FUNCTIONS.ORVANE"
# (symbology, data, options, zxing-cpp's name of the format), one a row.
CASES = [
    ("QR Code", "https://example.com/p/0001", "", "QRCode"),
    ("QR Code", "Grüße aus Köln", "qr_ecc=H", "QRCode"),
    ("Data Matrix", "ABC123", "", "DataMatrix"),
    ("Data Matrix", "(01)09501101530003(17)251231", "gs1", "DataMatrix"),
    ("PDF417", "PDF417 from Calc", "pdf417_columns=3", "PDF417"),
    ("Aztec Code", "Aztec from Calc", "", "Aztec"),
]


def write_sheet(path):
    # A wrapped cell in the matrix font at its default size, left and top aligned: each row of blocks
    # on a line of its own, single spaced.
    cell = ('<style:style style:name="matrix" style:family="table-cell">'
            '<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>'
            '<style:paragraph-properties fo:text-align="start" fo:margin-top="0cm" fo:margin-bottom="0cm"/>'
            '<style:text-properties style:font-name="KvelMatrix_S3" fo:font-size="8pt"/></style:style>')
    # Each symbol on a page of its own (a reader looks for one symbol a picture), its data in column C.
    page_break = ('<style:style style:name="page" style:family="table-row">'
                  '<style:table-row-properties fo:break-before="page" style:use-optimal-row-height="true"/>'
                  "</style:style>")
    styles = [fs.column_style("wide", "14cm"), fs.column_style("data", "4cm"), page_break, cell]
    sheet = fs.Sheet("Matrix", ["data", "wide", "data"])
    for r, (symbology, data, options, _) in enumerate(CASES, start=1):
        extra = f';;;;;"{options}"' if options else ""
        # The first as a user types it, =ORVANE("QR Code";"https://example.com/p/0001"); the others from C.
        datum = f'"{data}"' if r == 1 else f"[.C{r}]"
        sheet.row([None, fs.formula(f'{ORVANE}("{symbology}";{datum}{extra})', "matrix"), fs.text(data)], "page")
    fs.write(path, [sheet], styles, font_families=["KvelMatrix_S3"])


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    oxt, fonts_conf, reader, work = (os.path.abspath(a) for a in argv)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sheet = os.path.join(work, "matrix.fods")
    write_sheet(sheet)
    office = Office(work, fonts_conf)
    office.install(oxt)
    pdf = os.path.join(work, "matrix.pdf")
    with office:
        office.calculated_pdf(sheet, pdf)

    failures = []
    for number, (symbology, data, _, fmt) in enumerate(CASES, start=1):
        # The cell's part of its page at 300 dpi, below the page's header: zxing-cpp looks for a small
        # Data Matrix or Aztec Code in a whole A4 page in vain.
        crop = os.path.join(work, f"cell-{number}")
        subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", "-f", str(number), "-l", str(number),
                        "-x", "0", "-y", "310", "-W", "1500", "-H", "1000", pdf, crop], check=True)
        wanted = data.replace("(", "").replace(")", "") if data.startswith("(") else data
        read = subprocess.run([reader, crop + ".png", fmt], capture_output=True, text=True, check=True).stdout.splitlines()
        if wanted not in read:
            failures.append(f"{symbology} {data!r}: zxing-cpp read {read!r}")
        if fmt == "QRCode" and data.isascii():  # zbar knows no ECI
            qr = [s.partition(":")[2] for s in zbar_image(crop + ".png") if s.startswith("QR-Code:")]
            if data not in qr:
                failures.append(f"{symbology} {data!r}: zbarimg read {qr!r}")
    return finish(failures, f"calc matrix: {len(CASES)} symbols, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
