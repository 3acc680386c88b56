#!/usr/bin/python3
"""The label example end to end: examples/labels/labels.fods is what make_labels.py makes of
products.csv; a headless LibreOffice with the extension recalculates it and exports a PDF; the first
page, rendered at 300 dpi, gives zbarimg every label on it, in the extended EAN 13 style.

Usage: labels_test.py OXT FONTS_CONF EXAMPLE_DIR WORK_DIR
"""
import csv
import filecmp
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from office_session import Office, zbar_read, finish  # noqa: E402

LABELS_PER_PAGE = 21


def ean13(digits12):
    """The 13 digits of an EAN 13: odd positions weigh 1, even ones 3, the check digit tops up to 10."""
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(digits12))
    return digits12 + str((10 - total % 10) % 10)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    oxt, fonts_conf, example, work = (os.path.abspath(a) for a in argv)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []

    # The sheet in the repository is the generator's output for the CSV beside it.
    again = os.path.join(work, "labels.fods")
    subprocess.run([sys.executable, os.path.join(example, "make_labels.py"), os.path.join(example, "products.csv"),
                    again], check=True)
    if not filecmp.cmp(again, os.path.join(example, "labels.fods"), shallow=False):
        failures.append("labels.fods differs from make_labels.py's output for products.csv: run it again")

    office = Office(work, fonts_conf)
    office.install(oxt)
    pdf = os.path.join(work, "labels.pdf")
    with office:
        # The copy in the work folder: LibreOffice leaves its lock file beside what it opens, and a lock
        # left in the source tree by a crashed run would keep every later run from opening the sheet.
        office.calculated_pdf(again, pdf)

    with open(os.path.join(example, "products.csv"), newline="", encoding="utf-8") as f:
        products = list(csv.DictReader(f))
    wanted = sorted(f"EAN-13:{ean13(p['gtin'])}" for p in products[:LABELS_PER_PAGE])
    read = sorted(zbar_read(pdf, os.path.join(work, "page"), first_page_only=True))
    if read != wanted:
        missing = sorted(set(wanted) - set(read))
        extra = sorted(set(read) - set(wanted))
        failures.append(f"first page: zbarimg read {len(read)} labels of {len(wanted)}; "
                        f"missing {missing}, unexpected {extra}")
    return finish(failures, f"labels: {len(read)} of {len(wanted)} labels on the first page read, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
