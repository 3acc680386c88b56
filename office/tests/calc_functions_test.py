#!/usr/bin/python3
"""The Calc add-in end to end, as a user meets it.

A headless LibreOffice with a throwaway profile gets orvane.oxt through `unopkg add` and opens a sheet
(written here) that applies ORVANE, ORVANE.TEXT and ORVANE.ADVICE to a column of mixed data, some of it
with add-ons, and ORVANE.ISBN to book and serial numbers. After a recalculation the sheet is exported as
CSV: every cell must equal `orvane-cli encode --json` for the same data and options (a number cell as
its digits), and a wrong symbology, option or number must give an error value in its own ORVANE and
ORVANE.TEXT cells only, and its reason in ORVANE.ADVICE. The "Barcodes" sheet sets the
encoded column in the barcode fonts; its PDF, rendered at 300 dpi, must give zbarimg every barcode and
add-on. Saved as .ods and opened again, every cell must show the same value, before and after a
recalculation.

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

# symbology, data, check_digit, extended, bearer, addon, how the options are passed, what zbarimg must
# read ("" for rows not printed, several symbols joined by "|"). "refs": the options as cell references
# (empty cells where not set); "literal": as literals in the formula, left-out ones in the middle; "none":
# left out altogether. An add-on given as a number is a number cell. Expected readings worked out by
# hand: EAN-13 check digits 7, 1 and 4, UPC-A check digit 2, ITF-14 check digit 1, GS1-128's element
# strings without their parentheses; zbarimg reads a UPC-A as the EAN-13 with a 0 in front, and an
# add-on as a symbol of its own.
ROWS = [
    ("Code 128 Auto", 'Order 12, "rush" 3', None, None, None, None, "none", 'CODE-128:Order 12, "rush" 3'),
    ("Code 128 Auto", 'a;b "c"  d,e', None, None, None, None, "none", 'CODE-128:a;b "c"  d,e'),
    ("EAN 13", "590123412345", None, None, None, None, "none", "EAN-13:5901234123457"),
    ("EAN 13", "400638133393", None, True, None, None, "refs", "EAN-13:4006381333931"),
    ("UCCEAN (GS1 128)", "(01)09501234567890(10)AB12", None, None, None, None, "none",
     "CODE-128:010950123456789010AB12"),
    ("ITF 14", "1234567890123", True, None, "rectangle", None, "literal", "I2/5:12345678901231"),
    ("EAN 13", "5901234X12345", False, False, "top-bottom", None, "refs", ""),  # a letter dropped: advice
    ("EAN 13", "", None, None, None, None, "none", ""),
    # Add-ons: a book's price as EXT 5, an EXT 2 after an extended UPC A as literals with the options
    # between left out, a number cell (5 is the EXT 2 "05"), too many digits (cut to five), and one on a
    # symbology that takes none (left out, as its advice says).
    ("EAN 13", "978020137962", None, None, None, "51995", "refs", "EAN-13:9780201379624|EAN-5:51995"),
    ("UPC A", "03600029145", None, True, None, "12", "literal", "EAN-13:0036000291452|EAN-2:12"),
    ("EAN 8", "9638507", None, None, None, 5.0, "refs", ""),
    ("UPC E", "123456", None, None, None, "1234567", "refs", ""),
    ("Code 128 Auto", "x", None, None, None, "12", "refs", ""),
    # Names people type, as orvane-cli takes them.
    ("ean-13", "590123412345", None, None, None, None, "none", ""),
    ("Code 128 auto", "x", None, None, None, None, "none", ""),
    # Number cells: a whole number as its digits, up to 2^53, and an empty cell as no data. (A saved .ods
    # keeps 15 significant digits of a number, so these have no more.)
    ("EAN 13", 590123412345.0, None, None, None, None, "none", ""),
    ("Code 128 Auto", 9007199254740000.0, None, None, None, None, "none", ""),
    ("Code 128 Auto", -42.0, None, None, None, None, "none", ""),
    ("EAN 13", None, None, None, None, None, "none", ""),
]
# Rows whose symbology, option or number is wrong: their ORVANE and ORVANE.TEXT cells are error values,
# and only theirs; their ORVANE.ADVICE says why.
BAD_ROWS = [
    ("Code 128 Atuo", "x", None, None, None, None, "none", 'Error: unknown symbology "Code 128 Atuo"'),
    ("ITF 14", "123", None, None, "round", None, "refs", 'Error: The option bearer is top-bottom or rectangle, not "round".'),
    ("EAN 13", "123", "yes", None, None, None, "refs", "Error: check_digit takes TRUE or FALSE"),
    ("EAN 13", "123", None, None, None, 12.5, "refs", 'Error: addon takes digits such as "51995"'),
    ("Code 128 Auto", 12345678901234567890.0, None, None, None, None, "none",
     "Error: data is the number 1.23456789012346E+19, beyond 9007199254740992"),
    ("Code 128 Auto", 9007199254750000.0, None, None, None, None, "none",
     "Error: data is the number 9.00719925475E+15, beyond 9007199254740992"),
    ("EAN 13", 12.5, None, None, None, None, "none", "Error: data is the number 12.5, which is not whole"),
]
# ORVANE.ISBN: data, mode (None: left out), how the mode is passed, the text worked out by hand (the
# agency's ranges put 0-201 at group 0, publisher 201; ISSN 0317-847 has check digit 1).
ISBN_ROWS = [
    ("978020137962", None, "none", "ISBN 978-0-201-37962-4"),
    ("9780201379624", "isbn13", "refs", "ISBN 978-0-201-37962-4"),
    ("978020137962", "isbn", "literal", "ISBN 0-201-37962-7"),
    ("9770317847001", "issn", "refs", "ISSN 0317-8471"),
]
BAD_ISBN_ROWS = [("978020137962", "ISBN-13", "literal")]


def option_errors():
    """The shared table of refused option values (tests/cases/option_errors.jsonl), but for values a sheet
    cannot hold (control characters) or gives as left out (the empty text)."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "cases", "option_errors.jsonl")
    with open(table, encoding="utf-8") as f:
        rows = [json.loads(line) for line in f if line.strip() and not line.startswith("#")]
    return [row for row in rows if row["value"] and row["value"].isprintable()]


# ORVANE.ADVICE says the library's sentence for a refused bearer, as orvane-cli and Python do; a refused
# ORVANE.ISBN mode is an error value.
BAD_ROWS += [("ITF 14", "123", None, None, row["value"], None, "refs", "Error: " + row["message"])
             for row in option_errors() if row["option"] == "bearer"]
BAD_ISBN_ROWS += [("978020137962", row["value"], "literal") for row in option_errors() if row["option"] == "isbn"]

# The names a user types, and the names Calc writes into a file for them (the add-in's service name and
# method), which is how a saved sheet spells them and how this one is written.
FUNCTIONS = ("ORVANE", "ORVANE.TEXT", "ORVANE.ADVICE")
FILE_NAMES = tuple("ORG.ORVANE.CALC.FUNCTIONS." + m for m in ("ORVANE", "ORVANETEXT", "ORVANEADVICE"))
ISBN_FILE_NAME = "ORG.ORVANE.CALC.FUNCTIONS.ORVANEISBN"


def data_cell(value):
    if value is None:
        return None
    return fs.number(value) if isinstance(value, float) else fs.text(value)


def data_text(value):
    """The data as orvane-cli gets it: a number cell's digits, an empty cell as no data."""
    if value is None:
        return ""
    return str(int(value)) if isinstance(value, float) else value


def option_cell(value):
    if value is None:
        return None
    if isinstance(value, bool):
        return fs.boolean(value)
    return fs.number(value) if isinstance(value, float) else fs.text(value)


def literal(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "TRUE()" if value else "FALSE()"
    return '"' + value.replace('"', '""') + '"'


def formulas(r, row):
    sym, _, check, extended, bearer, addon, passing = row[:7]
    if passing == "none":
        args = f"[.A{r}];[.B{r}]"
    elif passing == "refs":
        args = f"[.A{r}];[.B{r}];[.C{r}];[.D{r}];[.E{r}];[.F{r}]"
    else:
        # Trailing left-out options are dropped, as a user writes the formula.
        options = [literal(v) for v in (check, extended, bearer, addon)]
        while options and not options[-1]:
            options.pop()
        args = ";".join([f"[.A{r}]", f"[.B{r}]", *options])
    return [fs.formula(f"{name}({args})") for name in FILE_NAMES]


def isbn_formula(r, passing, mode):
    args = {"none": f"[.A{r}]", "refs": f"[.A{r}];[.B{r}]", "literal": f"[.A{r}];{literal(mode)}"}[passing]
    return fs.formula(f"{ISBN_FILE_NAME}({args})")


def addon_text(addon):
    """The add-on as the command line takes it: a number cell's digits."""
    return str(int(addon)) if isinstance(addon, float) else addon


def option_arguments(row):
    """orvane-cli's options for a row, or None where it refuses them (an add-on on a symbology that
    takes none, which the sheet functions leave to the library's advice)."""
    sym, _, check, extended, bearer, addon = row[:6]
    command = ["-s", sym]
    command += ["--check-digit"] if check else []
    command += ["--extended"] if extended else []
    command += ["--bearer", bearer] if bearer else []
    if addon is not None:
        command += ["--addon", addon_text(addon)]
        if sym not in ("EAN 13", "UPC A", "UPC E", "EAN 8"):
            return None
    return command


def cli_expectation(cli, row):
    """orvane-cli's --json object for the row; without the add-on where the command line refuses it."""
    options = option_arguments(row) or option_arguments(row[:5] + (None,))
    command = [cli, "encode", "--json", "--input", "jsonl", *options]
    run = subprocess.run(command, input=json.dumps(data_text(row[1])) + "\n", capture_output=True, text=True,
                         check=True)
    return json.loads(run.stdout)


def cli_isbn(cli, data, mode):
    command = [cli, "encode", "--json", "-s", "EAN 13", "--isbn", mode or "isbn13", data]
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["isbn_hyphenated"]


def cli_advice(cli, row):
    """The advice column of `orvane-cli encode --csv`, or None while the command line has no --csv or
    refuses the row's options."""
    options = option_arguments(row)
    if options is None:
        return None
    if "--csv" not in subprocess.run([cli, "encode", "--help"], capture_output=True, text=True).stdout:
        return None
    field = '"' + data_text(row[1]).replace('"', '""') + '"\n'
    run = subprocess.run([cli, "encode", "--csv", *options], input=field, capture_output=True, text=True,
                         check=True)
    return next(csv.reader([run.stdout]))[-1] if run.stdout else ""


def write_sheet(path, expectations):
    data = fs.Sheet("Data", [None, "wide", None, None, None, None, "wide", "wide", "wide"], printed=False)
    data.row([fs.text(h) for h in ("symbology", "data", "check_digit", "extended", "bearer", "addon", *FUNCTIONS)])
    for r, row in enumerate(ROWS + BAD_ROWS, start=2):
        data.row([fs.text(row[0]), data_cell(row[1]), *(option_cell(v) for v in row[2:6]), *formulas(r, row)])

    books = fs.Sheet("Books", ["wide", None, "wide"], printed=False)
    books.row([fs.text(h) for h in ("data", "mode", "ORVANE.ISBN")])
    for r, (data_, mode, passing, *_) in enumerate(ISBN_ROWS + BAD_ISBN_ROWS, start=2):
        books.row([fs.text(data_), option_cell(mode), isbn_formula(r, passing, mode)])

    # The printed sheet: each readable barcode in its family and size, a spacer row between them. The rows
    # have a fixed height: the fonts' line height is less than their bars, so Calc's optimal height
    # would let the bars of one row reach into the next.
    barcodes = fs.Sheet("Barcodes", ["barcode"])
    styles = [fs.column_style("wide", "60mm"), fs.column_style("barcode", "150mm"), fs.row_style("bars", "30mm"),
              fs.row_style("gap", "8mm")]
    families = []
    for r, (row, expected) in enumerate(zip(ROWS, expectations), start=2):
        if not row[7]:
            continue
        style = f"bc{r}"
        styles.append(fs.font_cell_style(style, expected["font_family"], expected["font_size"]))
        families.append(expected["font_family"])
        barcodes.row([fs.formula(f"[Data.G{r}]", style)], "bars")
        barcodes.row([None], "gap")
    fs.write(path, [data, books, barcodes], styles, families)


def is_error(text):
    return text.startswith("Err:") or text.startswith("#")


def check_csv(path, cli, expectations):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    failures = []
    if len(rows) != 1 + len(ROWS) + len(BAD_ROWS):
        return [f"the CSV has {len(rows)} rows, expected {1 + len(ROWS) + len(BAD_ROWS)}"]
    for row, expected, cells in zip(ROWS, expectations, rows[1:]):
        got = cells[6:9]
        want = [expected["encoded"], expected["human_text"]]
        if got[:2] != want:
            failures.append(f"{row[:2]}: Calc gave {got[:2]!r}, orvane-cli {want!r}")
        advice = cli_advice(cli, row)
        if advice is not None and got[2] != advice:
            failures.append(f"{row[:2]}: ORVANE.ADVICE gave {got[2]!r}, orvane-cli --csv {advice!r}")
        if advice is None and option_arguments(row) is None:
            # The command line refuses an add-on here; the sheet encodes without it and says so.
            if "takes no add-on" not in got[2]:
                failures.append(f"{row[:2]}: ORVANE.ADVICE gave {got[2]!r}, expected the add-on left out")
        # Without --csv to compare with: advice only where the data lost something.
        elif advice is None and (got[2] != "") != ("X" in data_text(row[1])):
            failures.append(f"{row[:2]}: ORVANE.ADVICE gave {got[2]!r}")
    for row, cells in zip(BAD_ROWS, rows[1 + len(ROWS):]):
        if not all(is_error(c) for c in cells[6:8]) or not cells[8].startswith(row[7]):
            failures.append(f"{row[:2]}: expected error values and the advice {row[7]!r}..., Calc gave {cells[6:9]!r}")
    return failures


def check_books(doc, cli):
    """ORVANE.ISBN against the hand-worked texts and orvane-cli's isbn_hyphenated."""
    sheet = doc.Sheets.getByName("Books")
    failures = []
    for r, (data, mode, _, text) in enumerate(ISBN_ROWS, start=1):
        got = sheet.getCellByPosition(2, r).getString()
        if got != text or got != cli_isbn(cli, data, mode):
            failures.append(f"ORVANE.ISBN({data!r}; {mode!r}) gave {got!r}, expected {text!r}")
    for r, row in enumerate(BAD_ISBN_ROWS, start=1 + len(ISBN_ROWS)):
        cell = sheet.getCellByPosition(2, r)
        if cell.getError() == 0:
            failures.append(f"ORVANE.ISBN{row[:2]}: expected an error value, Calc gave {cell.getString()!r}")
    return failures


def typed_names(doc):
    """Formulas typed with the display names reach the same functions as the names in the file."""
    typed = [("Data", name, file_name, "A2;B2", column) for column, (name, file_name)
             in enumerate(zip(FUNCTIONS, FILE_NAMES), start=6)]
    typed.append(("Books", "ORVANE.ISBN", ISBN_FILE_NAME, "A2", 2))
    failures = []
    for sheet_name, name, file_name, args, column in typed:
        sheet = doc.Sheets.getByName(sheet_name)
        scratch = sheet.getCellByPosition(12, 1)
        scratch.setFormula(f"={name}({args})")
        doc.calculateAll()
        stored = sheet.getCellByPosition(column, 1)
        if scratch.getFormula() != f"={file_name}({args})" or scratch.getString() != stored.getString():
            failures.append(f"typed {name}: {scratch.getFormula()} gave {scratch.getString()!r}, "
                            f"expected {stored.getString()!r}")
        scratch.setString("")
    return failures


def values(doc):
    """Every formula cell of the Data and Books sheets: its formula, its text and its error code."""
    out = []
    for name in ("Data", "Books"):
        sheet = doc.Sheets.getByName(name)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        end = cursor.getRangeAddress()
        for r in range(end.EndRow + 1):
            for c in range(end.EndColumn + 1):
                cell = sheet.getCellByPosition(c, r)
                if cell.getFormula().startswith("="):
                    out.append((name, c, r, cell.getFormula(), cell.getString(), cell.getError()))
    return out


def reopened(office, doc, work):
    """Saved as .ods and opened again, the cells show the values they were saved with, and a
    recalculation gives them again: the file keeps the functions' names and every argument."""
    before = values(doc)
    if len(before) != 3 * len(ROWS + BAD_ROWS) + len(ISBN_ROWS + BAD_ISBN_ROWS):
        return [f"{len(before)} formula cells before saving"]
    path = os.path.join(work, "functions.ods")
    office.store(doc, path, "calc8")
    failures = []
    again = office.open(path)
    for when in ("as opened", "recalculated"):
        after = values(again)
        if after != before:
            changed = [f"{a} != {b}" for a, b in zip(before, after) if a != b] or [f"{len(after)} cells"]
            failures.append(f"the saved .ods {when}: " + "; ".join(changed[:3]))
        again.calculateAll()
    again.close(True)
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
        failures = check_books(doc, cli) + reopened(office, doc, work) + typed_names(doc)
        doc.close(True)
    failures = check_csv(os.path.join(work, "functions.csv"), cli, expectations) + failures

    read = zbar_read(os.path.join(work, "functions.pdf"), os.path.join(work, "page"), addons=True)
    wanted = [symbol for row in ROWS if row[7] for symbol in row[7].split("|")]
    if sorted(read) != sorted(wanted):
        failures.append(f"zbarimg read {sorted(read)!r}, expected {sorted(wanted)!r}")
    for failure in failures:
        print("FAILED", failure, file=sys.stderr)
    print(f"calc functions: {len(ROWS) + len(BAD_ROWS)} rows, {len(ISBN_ROWS) + len(BAD_ISBN_ROWS)} book numbers, "
          f"{len(wanted)} barcodes read, {len(failures)} failures")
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
