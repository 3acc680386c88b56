#!/usr/bin/python3
"""The table of encode cases (tests/cases/encode_cases.jsonl) through the Calc add-in.

A headless LibreOffice with a throwaway profile installs orvane.oxt and opens a sheet (written here) with
one row per case: its symbology, data and options in cells, and ORVANE, ORVANE.TEXT and ORVANE.ADVICE
over them (ORVANE.ISBN too, for rows with isbn=). After a recalculation, every row must give the table's
encoded string and human-readable text, advice exactly when the table lists diagnostics, and the book
number text.

Usage: calc_cases_test.py OXT FONTS_CONF WORK_DIR
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_sheet as fs  # noqa: E402
from office_session import Office, finish  # noqa: E402

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "cases", "encode_cases.jsonl")
# The names Calc writes into a file for ORVANE, ORVANE.TEXT, ORVANE.ADVICE and ORVANE.ISBN.
FUNCTIONS = tuple(f"ORG.ORVANE.CALC.FUNCTIONS.{m}" for m in ("ORVANE", "ORVANETEXT", "ORVANEADVICE", "ORVANEISBN"))
# The sheet's columns: symbology, data, check_digit, extended, bearer, addon, then the functions.
OPTION_COLUMNS = ("check_digit", "extended", "bearer", "addon")


def cases():
    with open(TABLE, encoding="utf-8") as f:
        return [(number, json.loads(line)) for number, line in enumerate(f, start=1)
                if line.strip() and not line.startswith("#")]


def options(text):
    out = {}
    for item in filter(None, text.split(",")):
        name, _, value = item.partition("=")
        out[name] = value or True
    return out


def write_sheet(path, rows):
    sheet = fs.Sheet("Cases", [None] * 10, printed=False)
    for r, (_, case) in enumerate(rows, start=1):
        given = options(case["options"])
        cells = [fs.text(case["symbology"]), fs.text(case["data"])]
        for name in OPTION_COLUMNS:
            value = given.get(name)
            cells.append(None if value is None else fs.boolean(value) if value is True else fs.text(value))
        # The options without a cell of their own (the 2D symbologies') as one text, the seventh argument.
        listed = ",".join(item for item in case["options"].split(",")
                          if item and item.partition("=")[0] not in OPTION_COLUMNS + ("isbn",))
        args = ";".join(f"[.{c}{r}]" for c in "ABCDEF") + (f';"{listed}"' if listed else "")
        cells += [fs.formula(f"{name}({args})") for name in FUNCTIONS[:3]]
        if "isbn" in given:
            cells.append(fs.formula(f'{FUNCTIONS[3]}([.B{r}];"{given["isbn"]}")'))
        sheet.row(cells)
    fs.write(path, [sheet])


def check(doc, rows):
    sheet = doc.Sheets.getByName("Cases")
    failures = []
    for r, (line, case) in enumerate(rows):
        where = f"line {line}: {case['symbology']} | {case['data']!r} | {case['options']}"
        if case.get("note"):
            where += f" ({case['note']})"
        cells = [sheet.getCellByPosition(c, r) for c in range(6, 10)]
        if any(cell.getError() for cell in cells[:3]):
            failures.append(f"{where}: error value {[cell.getString() for cell in cells[:3]]!r}")
            continue
        encoded, human_text, advice, isbn_text = (cell.getString() for cell in cells)
        if (encoded, human_text) != (case["encoded"], case["human_text"]):
            failures.append(f"{where}: Calc gave {(encoded, human_text)!r}, the table "
                            f"{(case['encoded'], case['human_text'])!r}")
        if (advice == "") != (not case["codes"]):
            failures.append(f"{where}: ORVANE.ADVICE gave {advice!r}, the table lists {case['codes']!r}")
        if "isbn_text" in case and isbn_text != case["isbn_text"]:
            failures.append(f"{where}: ORVANE.ISBN gave {isbn_text!r}, the table {case['isbn_text']!r}")
    return failures


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    oxt, fonts_conf, work = (os.path.abspath(a) for a in argv)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    rows = cases()
    path = os.path.join(work, "cases.fods")
    write_sheet(path, rows)
    office = Office(work, fonts_conf)
    office.install(oxt)
    with office:
        doc = office.open(path)
        doc.calculateAll()
        failures = check(doc, rows)
        doc.close(True)
    return finish(failures, f"calc cases: {len(rows)} rows, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
