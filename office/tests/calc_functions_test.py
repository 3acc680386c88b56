#!/usr/bin/python3
"""The Calc add-in end to end, as a user meets it.

A headless LibreOffice with a throwaway profile gets orvane.oxt through `unopkg add` and opens a sheet
(written here) that applies ORVANE, ORVANE.TEXT and ORVANE.ADVICE to a column of mixed data. After a
recalculation the sheet is exported as CSV: every cell must equal `orvane-cli encode --json` for the same
data and options, and a wrong symbology or option must give an error value in its own cells only. The
second sheet sets the encoded column in the barcode fonts; its PDF, rendered at 300 dpi, must give
zbarimg every barcode.

Usage: calc_functions_test.py OXT ORVANE_CLI FONTS_CONF WORK_DIR
       calc_functions_test.py --bench CELLS OXT ORVANE_CLI FONTS_CONF WORK_DIR   (times a recalculation)
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_sheet as fs  # noqa: E402
from office_session import CSV_FILTER_OPTIONS, Office, zbar_read  # noqa: E402

# symbology, data, check_digit, extended, bearer, how the options are passed, what zbarimg must read
# ("" for rows not printed). "refs": the options as cell references (empty cells where not set);
# "literal": as literals in the formula, a left-out one in the middle; "none": left out altogether.
# Expected readings worked out by hand: EAN-13 check digits 7 and 1, ITF-14 check digit 1, GS1-128's
# element strings without their parentheses.
ROWS = [
    ("Code 128 Auto", 'Order 12, "rush" 3', None, None, None, "none", 'CODE-128:Order 12, "rush" 3'),
    ("Code 128 Auto", 'a;b "c"  d,e', None, None, None, "none", 'CODE-128:a;b "c"  d,e'),
    ("EAN 13", "590123412345", None, None, None, "none", "EAN-13:5901234123457"),
    ("EAN 13", "400638133393", None, True, None, "refs", "EAN-13:4006381333931"),
    ("UCCEAN (GS1 128)", "(01)09501234567890(10)AB12", None, None, None, "none", "CODE-128:010950123456789010AB12"),
    ("ITF 14", "1234567890123", True, None, "rectangle", "literal", "I2/5:12345678901231"),
    ("EAN 13", "5901234X12345", False, False, "top-bottom", "refs", ""),  # a letter dropped: advice
    ("EAN 13", "", None, None, None, "none", ""),
]
# Rows whose symbology or option is wrong: every cell of theirs is an error value, and only theirs.
BAD_ROWS = [
    ("Code 128 auto", "x", None, None, None, "none"),
    ("ITF 14", "123", None, None, "round", "refs"),
    ("EAN 13", "123", "yes", None, None, "refs"),
]
# The names a user types, and the names Calc writes into a file for them (the add-in's service name and
# method), which is how a saved sheet spells them and how this one is written.
FUNCTIONS = ("ORVANE", "ORVANE.TEXT", "ORVANE.ADVICE")
FILE_NAMES = tuple("ORG.ORVANE.CALC.FUNCTIONS." + m for m in ("ORVANE", "ORVANETEXT", "ORVANEADVICE"))


def option_cell(value):
    if value is None:
        return None
    return fs.boolean(value) if isinstance(value, bool) else fs.text(value)


def literal(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "TRUE()" if value else "FALSE()"
    return '"' + value.replace('"', '""') + '"'


def formulas(r, row):
    sym, _, check, extended, bearer, passing = row[:6]
    if passing == "none":
        args = f"[.A{r}];[.B{r}]"
    elif passing == "refs":
        args = f"[.A{r}];[.B{r}];[.C{r}];[.D{r}];[.E{r}]"
    else:
        args = f"[.A{r}];[.B{r}];{literal(check)};{literal(extended)};{literal(bearer)}"
    return [fs.formula(f"{name}({args})") for name in FILE_NAMES]


def cli_expectation(cli, row):
    sym, data, check, extended, bearer = row[:5]
    command = [cli, "encode", "--json", "--input", "jsonl", "-s", sym]
    command += ["--check-digit"] if check else []
    command += ["--extended"] if extended else []
    command += ["--bearer", bearer] if bearer else []
    run = subprocess.run(command, input=json.dumps(data) + "\n", capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


def cli_advice(cli, row):
    """The advice column of `orvane-cli encode --csv`, or None while the command line has no --csv."""
    sym, data, check, extended, bearer = row[:5]
    if "--csv" not in subprocess.run([cli, "encode", "--help"], capture_output=True, text=True).stdout:
        return None
    command = [cli, "encode", "--csv", "-s", sym]
    command += ["--check-digit"] if check else []
    command += ["--extended"] if extended else []
    command += ["--bearer", bearer] if bearer else []
    field = '"' + data.replace('"', '""') + '"\n'
    run = subprocess.run(command, input=field, capture_output=True, text=True, check=True)
    return next(csv.reader([run.stdout]))[-1] if run.stdout else ""


def write_sheet(path, expectations):
    data = fs.Sheet("Data", [None, "wide", None, None, None, "wide", "wide", "wide"], printed=False)
    data.row([fs.text(h) for h in ("symbology", "data", "check_digit", "extended", "bearer", *FUNCTIONS)])
    for r, row in enumerate(ROWS + BAD_ROWS, start=2):
        data.row([fs.text(row[0]), fs.text(row[1]), *(option_cell(v) for v in row[2:5]), *formulas(r, row)])

    # The printed sheet: each readable barcode in its family and size, a spacer row between them. The rows
    # have a fixed height: the fonts' line height is less than their bars, so Calc's optimal height
    # would let the bars of one row reach into the next.
    barcodes = fs.Sheet("Barcodes", ["barcode"])
    styles = [fs.column_style("wide", "60mm"), fs.column_style("barcode", "150mm"), fs.row_style("bars", "30mm"),
              fs.row_style("gap", "8mm")]
    families = []
    for r, (row, expected) in enumerate(zip(ROWS, expectations), start=2):
        if not row[6]:
            continue
        style = f"bc{r}"
        styles.append(fs.font_cell_style(style, expected["font_family"], expected["font_size"]))
        families.append(expected["font_family"])
        barcodes.row([fs.formula(f"[Data.F{r}]", style)], "bars")
        barcodes.row([None], "gap")
    fs.write(path, [data, barcodes], styles, families)


def check_csv(path, cli, expectations):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    failures = []
    if len(rows) != 1 + len(ROWS) + len(BAD_ROWS):
        return [f"the CSV has {len(rows)} rows, expected {1 + len(ROWS) + len(BAD_ROWS)}"]
    for row, expected, cells in zip(ROWS, expectations, rows[1:]):
        got = cells[5:8]
        want = [expected["encoded"], expected["human_text"]]
        if got[:2] != want:
            failures.append(f"{row[:2]}: Calc gave {got[:2]!r}, orvane-cli {want!r}")
        advice = cli_advice(cli, row)
        if advice is not None and got[2] != advice:
            failures.append(f"{row[:2]}: ORVANE.ADVICE gave {got[2]!r}, orvane-cli --csv {advice!r}")
        # Without --csv to compare with: advice only where the data lost something.
        if advice is None and (got[2] != "") != ("X" in row[1]):
            failures.append(f"{row[:2]}: ORVANE.ADVICE gave {got[2]!r}")
    for row, cells in zip(BAD_ROWS, rows[1 + len(ROWS):]):
        if not all(c.startswith("Err:") or c.startswith("#") for c in cells[5:8]):
            failures.append(f"{row[:2]}: expected error values, Calc gave {cells[5:8]!r}")
    return failures


def typed_names(doc):
    """Formulas typed with the display names reach the same functions as the names in the file."""
    sheet = doc.Sheets.getByName("Data")
    failures = []
    for column, (name, file_name) in enumerate(zip(FUNCTIONS, FILE_NAMES), start=5):
        scratch = sheet.getCellByPosition(10, 1)
        scratch.setFormula(f"={name}(A2;B2)")
        doc.calculateAll()
        stored = sheet.getCellByPosition(column, 1)
        if scratch.getFormula() != f"={file_name}(A2;B2)" or scratch.getString() != stored.getString():
            failures.append(f"typed {name}: {scratch.getFormula()} gave {scratch.getString()!r}, "
                            f"expected {stored.getString()!r}")
        scratch.setString("")
    return failures


def run_test(oxt, cli, fonts_conf, work):
    expectations = [cli_expectation(cli, row) for row in ROWS]
    sheet = os.path.join(work, "functions.fods")
    write_sheet(sheet, expectations)
    office = Office(work, fonts_conf)
    office.install(oxt)
    with office:
        doc = office.open(sheet)
        doc.calculateAll()
        office.store(doc, os.path.join(work, "functions.csv"), "Text - txt - csv (StarCalc)", CSV_FILTER_OPTIONS)
        office.store(doc, os.path.join(work, "functions.pdf"), "calc_pdf_Export")
        typed = typed_names(doc)
        doc.close(True)
    failures = check_csv(os.path.join(work, "functions.csv"), cli, expectations) + typed

    read = zbar_read(os.path.join(work, "functions.pdf"), os.path.join(work, "page"))
    wanted = [row[6] for row in ROWS if row[6]]
    if sorted(read) != sorted(wanted):
        failures.append(f"zbarimg read {sorted(read)!r}, expected {sorted(wanted)!r}")
    for failure in failures:
        print("FAILED", failure, file=sys.stderr)
    print(f"calc functions: {len(ROWS) + len(BAD_ROWS)} rows, {len(wanted)} barcodes read, {len(failures)} failures")
    return 1 if failures else 0


def run_bench(cells, oxt, fonts_conf, work):
    """Times one hard recalculation of `cells` ORVANE cells over Code 128 data."""
    sheet = fs.Sheet("Data", [None, None])
    for r in range(1, cells + 1):
        sheet.row([fs.text(f"Order {r:07d}-Aa/0"), fs.formula(f'{FILE_NAMES[0]}("Code 128 Auto";[.A{r}])')])
    path = os.path.join(work, "bench.fods")
    fs.write(path, [sheet])
    office = Office(work, fonts_conf)
    office.install(oxt)
    with office:
        doc = office.open(path)
        times = []
        for _ in range(3):
            start = time.perf_counter()
            doc.calculateAll()
            times.append(time.perf_counter() - start)
        last = doc.Sheets.getByIndex(0).getCellByPosition(1, cells - 1).getString()
        doc.close(True)
    best = min(times)
    print(f"{cells} ORVANE cells: recalculation {best:.2f} s at best of 3 ({cells / best:.0f} cells/s); "
          f"last cell {len(last)} characters")
    return 0


def main(argv):
    bench = None
    if argv[:1] == ["--bench"]:
        bench, argv = int(argv[1]), argv[2:]
    if len(argv) != 4:
        sys.exit(__doc__)
    oxt, cli, fonts_conf, work = (os.path.abspath(a) for a in argv)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if bench is not None:
        return run_bench(bench, oxt, fonts_conf, work)
    return run_test(oxt, cli, fonts_conf, work)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
