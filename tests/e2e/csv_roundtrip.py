"""CSV files for `orvane-cli encode --csv`, checked with Python's own csv module.

    csv_roundtrip.py generate IN.csv DATA.jsonl    500 Code 128 rows (header id,sku,note) and their skus
    csv_roundtrip.py check IN.csv OUT.csv EXPECTED.jsonl
        OUT keeps every row of IN field for field, with encoded and human_text as `encode --json` gives
    csv_roundtrip.py compare OUT.csv BACK.csv      BACK (a spreadsheet's export of OUT) has the same cells
"""
import csv
import json
import sys

ROWS = 500
COLUMNS = ["id", "sku", "note", "encoded", "human_text", "advice"]


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, strict=True))


def sku(i):
    # Commas, quotes and spaces where a naive split or paste goes wrong, plus plain and all-digit rows.
    return [
        f'Order {i:07d}, "Aa"/{i % 10}',
        f'"{i}",,"',
        f"SKU-{i}",
        f' {i} spaced, "quoted" ',
        f"12{i:010d}",
    ][i % 5]


def note(i):
    return [f'line one\nline "two", {i}', f"Zo\u00eb, \u65e5\u672c {i}", ""][i % 3]


def generate(in_path, data_path):
    with open(in_path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\r\n")
        writer.writerow(COLUMNS[:3])
        for i in range(1, ROWS + 1):
            writer.writerow([str(i), sku(i), note(i)])
    with open(data_path, "w", encoding="utf-8") as f:
        for i in range(1, ROWS + 1):
            f.write(json.dumps(sku(i)) + "\n")


def fail(message):
    print(f"csv_roundtrip: {message}", file=sys.stderr)
    sys.exit(1)


def check(in_path, out_path, expected_path):
    rows_in, rows_out = read(in_path), read(out_path)
    with open(expected_path, encoding="utf-8") as f:
        expected = [json.loads(line) for line in f]
    if len(rows_out) != len(rows_in) or len(rows_in) != ROWS + 1:
        fail(f"{len(rows_in)} rows in, {len(rows_out)} rows out, {ROWS + 1} expected")
    if rows_out[0] != COLUMNS:
        fail(f"header {rows_out[0]!r}")
    bad = 0
    for number, (row_in, row_out, want) in enumerate(zip(rows_in[1:], rows_out[1:], expected), start=2):
        if len(row_out) != 6 or row_out[:3] != row_in or row_out[3] != want["encoded"] \
                or row_out[4] != want["human_text"]:
            bad += 1
            if bad <= 5:
                print(f"row {number}: in {row_in!r}\n  out {row_out!r}\n  want {want!r}", file=sys.stderr)
    if bad:
        fail(f"{bad} of {ROWS} rows changed")
    print(f"csv_roundtrip: {ROWS} rows intact")


def compare(out_path, back_path):
    rows_out, rows_back = read(out_path), read(back_path)
    if len(rows_back) != len(rows_out):
        fail(f"{len(rows_out)} rows written, {len(rows_back)} rows read back")
    bad = 0
    for number, (row_out, row_back) in enumerate(zip(rows_out, rows_back), start=1):
        padded = row_back + [""] * (len(COLUMNS) - len(row_back))
        if padded != row_out:
            bad += 1
            if bad <= 5:
                print(f"row {number}: written {row_out!r}\n  read back {row_back!r}", file=sys.stderr)
    if bad:
        fail(f"{bad} of {len(rows_out)} rows differ")
    print(f"csv_roundtrip: {len(rows_out)} rows, every cell intact")


if __name__ == "__main__":
    commands = {"generate": generate, "check": check, "compare": compare}
    commands[sys.argv[1]](*sys.argv[2:])
