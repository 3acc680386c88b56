#!/usr/bin/python3
"""Fills in the expected columns of encode_cases.jsonl from orvane-cli encode --json.

Usage: tests/cases/regenerate.py ORVANE_CLI

Each row's symbology, data, options and note are kept; encoded, human_text, codes, severities and (for
rows with isbn=) isbn_text are written from what ORVANE_CLI gives for them. Add a row as
{"symbology": ..., "data": ..., "options": ...}, run this, and read the diff before committing it: a
changed expected value is a changed contract.
"""
import json
import os
import subprocess
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "encode_cases.jsonl")
KEYS = ("symbology", "data", "options", "encoded", "human_text", "codes", "severities", "isbn_text", "note")


def cli_flags(options):
    """The orvane-cli flags of an options text ("check_digit,bearer=rectangle,addon=51995")."""
    flags = []
    for item in filter(None, options.split(",")):
        name, _, value = item.partition("=")
        flag = "--" + name.replace("_", "-")
        flags += [flag] if name in ("check_digit", "extended", "gs1") else [flag, value]
    return flags


def dumps(value):
    """JSON with printable characters as they are and the others (controls, lone surrogates) escaped."""
    text = json.dumps(value, ensure_ascii=False)
    return "".join(c if c.isprintable() else f"\\u{ord(c):04x}" for c in text)


def expected(cli, row):
    command = [cli, "encode", "--json", "--input", "jsonl", "-s", row["symbology"], *cli_flags(row["options"])]
    run = subprocess.run(command, input=json.dumps(row["data"]) + "\n", capture_output=True, text=True,
                         check=True)
    got = json.loads(run.stdout)
    out = {
        "encoded": got["encoded"],
        "human_text": got["human_text"],
        "codes": [d["code"] for d in got["diagnostics"]],
        "severities": [d["severity"] for d in got["diagnostics"]],
    }
    if "isbn=" in row["options"]:
        out["isbn_text"] = got["isbn_hyphenated"]
    return out


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    with open(TABLE, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = [line for line in lines if line.startswith("#")]
    rows = [json.loads(line) for line in lines if line.strip() and not line.startswith("#")]
    out = list(header)
    for row in rows:
        row.update(expected(argv[0], row))
        out.append("{" + ", ".join(f"{json.dumps(k)}: {dumps(row[k])}" for k in KEYS if k in row) + "}")
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(f"{TABLE}: {len(rows)} rows")


if __name__ == "__main__":
    main(sys.argv[1:])
