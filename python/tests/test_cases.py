"""The table of encode cases (tests/cases/encode_cases.jsonl) through orvane.encode: the encoded string,
the human-readable text, the diagnostics' codes and severities in order, and the book number text."""

import json
import os

import pytest

import orvane

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "cases", "encode_cases.jsonl")


def cases():
    with open(TABLE, encoding="utf-8") as f:
        return [
            pytest.param(json.loads(line), id=f"line {number}")
            for number, line in enumerate(f, start=1)
            if line.strip() and not line.startswith("#")
        ]


def keywords(options):
    """encode's keyword arguments for an options text ("check_digit,addon=51995" -> check_digit=True, ...)."""
    out = {}
    for item in filter(None, options.split(",")):
        name, _, value = item.partition("=")
        out[name] = value or True
    return out


@pytest.mark.parametrize("case", cases())
def test_encode_gives_the_table(case):
    result = orvane.encode(case["symbology"], case["data"], **keywords(case["options"]))
    assert (result.encoded, result.human_text) == (case["encoded"], case["human_text"])
    got = [(d.code, d.severity) for d in result.diagnostics]
    messages = [d.message for d in result.diagnostics]
    assert got == list(zip(case["codes"], case["severities"])), (case.get("note"), messages)
    if "isbn_text" in case:
        assert result.isbn_text == case["isbn_text"]
