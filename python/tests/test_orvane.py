"""The Python module against the command line and against itself."""

import itertools
import json
import os
import re
import subprocess
import sys
import threading

import orvane
import pytest

SYMBOLOGIES = [s.name for s in orvane.symbologies()]

# Data every symbology meets: its own sample, nothing, text no symbology carries in full (commas, quotes,
# letters above U+007F, a character above U+FFFF, Arabic-Indic and full-width digits), digits in
# runs of several lengths, and a lone surrogate, which `--input jsonl` also passes through.
AWKWARD = [
    "",
    "Order 0000000-Aa/0",
    'a,b "c" d',
    "Größe 10 €",
    "A\U0001F600B 12",
    "\u0663\uFF10 5901234123457",
    "978-0-306-40615-7",
    "0123456789" * 3,
    "(01)09501101530003",
    "\t\x7f\x00 x",
    "12\ud80034",
]

# (keyword options, orvane-cli flags); the ones a symbology fixes must keep its fixed state in both.
OPTION_SETS = [
    ({}, []),
    ({"check_digit": True}, ["--check-digit"]),
    ({"extended": True}, ["--extended"]),
    (
        {"check_digit": True, "extended": True, "bearer": "rectangle"},
        ["--check-digit", "--extended", "--bearer", "rectangle"],
    ),
]


def fields(result):
    return (result.encoded, result.human_text, result.font_family, result.font_size)


@pytest.mark.parametrize("symbology", SYMBOLOGIES)
def test_encode_equals_the_command_line(cli, symbology):
    sample = next(s.sample_data for s in orvane.symbologies() if s.name == symbology)
    data = [sample] + AWKWARD
    stdin = "".join(json.dumps(d) + "\n" for d in data)
    for keywords, flags in OPTION_SETS:
        run = subprocess.run(
            [cli, "encode", "-s", symbology, "--json", "--input", "jsonl", *flags],
            input=stdin.encode(),
            capture_output=True,
            check=True,
        )
        lines = run.stdout.decode().splitlines()
        assert len(lines) == len(data)
        for datum, line in zip(data, lines):
            expected = json.loads(line)
            got = orvane.encode(symbology, datum, **keywords)
            assert fields(got) == (
                expected["encoded"],
                expected["human_text"],
                expected["font_family"],
                expected["font_size"],
            ), (symbology, datum, flags)
            # Whether each diagnostic means other data than typed (the window's amber badge).
            assert [(d.code, d.changes_data) for d in got.diagnostics] == [
                (d["code"], d["changes_data"]) for d in expected["diagnostics"]
            ], (symbology, datum, flags)


# Add-ons and book numbers: (symbology, data, keyword options); each row is also run through
# `orvane-cli encode --json` with the same --addon, --isbn and --extended.
ADDON_CASES = [
    ("EAN 13", "978020137962", {"addon": "51995", "isbn": "isbn13"}),
    ("EAN 13", "978020137962", {"isbn": "isbn"}),
    ("EAN 13", "977031784700", {"addon": "12", "isbn": "issn"}),
    ("EAN 13", "978020137962", {"addon": "51995", "extended": True}),
    ("UPC A", "03600029145", {"addon": "5"}),  # padded to an EXT 2
    ("UPC E", "0123456", {"addon": "1234567", "extended": True}),  # cut to an EXT 5
    ("EAN 8", "9638507", {"addon": "1a2"}),  # a letter left out
    ("EAN 13", "590123412345", {"addon": "ab"}),  # no digits: no add-on
    ("EAN 13", "5901234\U0001F600", {"addon": "\u0663\uFF105"}),  # digits the add-on must not take
    ("UPC A", "", {"addon": "00000", "isbn": None}),
]


def cli_flags(options):
    flags = ["--extended"] if options.get("extended") else []
    if options.get("addon"):
        flags += ["--addon", options["addon"]]
    if options.get("isbn"):
        flags += ["--isbn", options["isbn"]]
    return flags


def diagnostic_fields(diagnostics):
    return [(d.code, d.severity, d.message) for d in diagnostics]


@pytest.mark.parametrize("symbology, data, options", ADDON_CASES)
def test_addon_and_isbn_equal_the_command_line(cli, symbology, data, options):
    run = subprocess.run(
        [cli, "encode", "-s", symbology, "--json", "--input", "jsonl", *cli_flags(options)],
        input=(json.dumps(data) + "\n").encode(),
        capture_output=True,
        check=True,
    )
    expected = json.loads(run.stdout)
    for got in (
        orvane.encode(symbology, data, **options),
        orvane.encode_many(symbology, [data], **options, results=True)[0],
    ):
        assert fields(got) == (
            expected["encoded"],
            expected["human_text"],
            expected["font_family"],
            expected["font_size"],
        )
        assert got.isbn_text == expected.get("isbn_hyphenated")
        wanted = [(d["code"], d["severity"], d["message"]) for d in expected["diagnostics"]]
        assert diagnostic_fields(got.diagnostics) == wanted
    assert orvane.encode_many(symbology, [data], **options) == [expected["encoded"]]


def test_book_numbers_as_printed():
    # The README's figures, worked out by hand from the ISBN agency's ranges (group 0, publisher 201).
    assert orvane.encode("EAN 13", "978020137962", isbn="isbn13").isbn_text == "ISBN 978-0-201-37962-4"
    assert orvane.encode("EAN 13", "978020137962", isbn="isbn").isbn_text == "ISBN 0-201-37962-7"
    assert orvane.encode("EAN 13", "977031784700", isbn="issn").isbn_text == "ISSN 0317-8471"
    plain = orvane.encode("EAN 13", "978020137962")
    assert plain.isbn_text is None and "isbn_text" not in repr(plain)
    book = orvane.encode("EAN 13", "978020137962", isbn="isbn13")
    assert "isbn_text='ISBN 978-0-201-37962-4'" in repr(book)


@pytest.mark.parametrize("symbology", ["Code 39", "Code 128 Auto", "ITF 14", "EXT 5"])
def test_an_addon_for_another_symbology_is_left_out_and_said(symbology):
    # orvane-cli refuses such an --addon (exit 2); the module, like the library, encodes the data as
    # without one and says why the add-on is missing.
    data = next(s.sample_data for s in orvane.symbologies() if s.name == symbology)
    got = orvane.encode(symbology, data, addon="12")
    plain = orvane.encode(symbology, data)
    assert fields(got) == fields(plain)
    before, after = got.diagnostics[: len(plain.diagnostics)], got.diagnostics[len(plain.diagnostics) :]
    assert diagnostic_fields(before) == diagnostic_fields(plain.diagnostics)
    [(code, severity, message)] = diagnostic_fields(after)
    assert (code, severity) == ("dropped", "warning")
    assert message.startswith(symbology + " takes no add-on")
    assert orvane.encode_many(symbology, [data], addon="12") == [got.encoded]


def test_bad_addon_and_isbn_arguments_raise():
    with pytest.raises(ValueError, match=re.escape('The option isbn is none, isbn, isbn13 or issn, not "ISBN".')):
        orvane.encode("EAN 13", "978020137962", isbn="ISBN")
    with pytest.raises(ValueError, match='isbn is for "EAN 13" only'):
        orvane.encode("UPC A", "03600029145", isbn="isbn13")
    with pytest.raises(ValueError, match='isbn is for "EAN 13" only'):
        orvane.encode_many("EAN 8", ["9638507"], isbn="issn")
    with pytest.raises(TypeError, match="isbn must be str"):
        orvane.encode("EAN 13", "978020137962", isbn=13)
    with pytest.raises(TypeError, match="addon must be str, not int"):
        orvane.encode("EAN 13", "978020137962", addon=51995)
    with pytest.raises(TypeError, match="addon must be str"):
        orvane.encode_many("EAN 13", ["978020137962"], addon=None)


def test_readme_line_equals_the_command_line(cli):
    run = subprocess.run([cli, "encode", "-s", "EAN 13", "590123412345"], capture_output=True, check=True)
    assert orvane.encode("EAN 13", "590123412345").encoded == run.stdout.decode().rstrip("\n")


# Values worked out by hand (the encoder tests' tables and the README's examples), for a run without
# orvane-cli: (symbology, data, options, encoded, human_text, font_family).
KNOWN = [
    ("Code 39", "12345678", {"check_digit": True}, "*12345678-*", None, "Kvel39_S3"),
    ("Code 39 ASCII", "Code 39", {"check_digit": True}, "*C+O+D+E 39L*", "*Code 39L*", "Kvel39_S3"),
    ("Code 128 B", "Ab1", {}, "\u00cfAb1+\u00d3", "Ab1", "Kvel128_S3"),
    ("Code 128 B", "~", {}, "\u00cf~\u201e\u00d3", "~", "Kvel128_S3"),
    ("UPC A", "03600029145", {}, "[036000-cjbefc]", "036000291452", "KvelUPCEAN_S3"),
    ("UPC A", "036000291459", {}, "[036000-cjbefc]", "036000291452", "KvelUPCEAN_S3"),
    ("UPC A", "03600029145", {"extended": True}, "![\u00fb36000-cjbef\u2014]#", "036000291452",
     "KvelUPCEAN_HRBS3"),
]


@pytest.mark.parametrize("symbology, data, options, encoded, human_text, font_family", KNOWN)
def test_known_values(symbology, data, options, encoded, human_text, font_family):
    result = orvane.encode(symbology, data, **options)
    assert result.encoded == encoded
    if human_text is not None:
        assert result.human_text == human_text
    assert result.font_family == font_family
    assert result.font_size > 0


@pytest.mark.parametrize("symbology", SYMBOLOGIES)
def test_encode_many_equals_a_loop_of_encode(symbology):
    data = AWKWARD + [s.sample_data for s in orvane.symbologies()]
    for keywords, _ in OPTION_SETS:
        singles = [orvane.encode(symbology, d, **keywords) for d in data]
        assert orvane.encode_many(symbology, data, **keywords) == [r.encoded for r in singles]
        many = orvane.encode_many(symbology, iter(data), **keywords, results=True)
        assert [fields(r) for r in many] == [fields(r) for r in singles]
        diagnostics = [list(map(repr, r.diagnostics)) for r in singles]
        assert [list(map(repr, r.diagnostics)) for r in many] == diagnostics


@pytest.mark.parametrize(
    "symbology, options",
    [("Code 128 Auto", {}), ("Code 128 B", {}), ("EAN 13", {"addon": "12"}), ("UPC A", {"extended": True})],
)
def test_encode_many_over_several_slices_and_threads(symbology, options):
    # Enough items for every slice of encode_many to be split between two threads, with the data mixed
    # so that each slice holds the batch path's items, the encoders' items and strings of one and of
    # two bytes a character (U+201E in Code 128 B's "~"), all of which must come back in order.
    mixed = AWKWARD + ["~~ x", "Order 0001234-Ab/7", "590123412345", "03600029145", "\u00e9A1"]
    data = [mixed[(i * 7) % len(mixed)] + (str(i % 13) if i % 5 else "") for i in range(150000)]
    expected = {d: orvane.encode(symbology, d, **options).encoded for d in set(data)}
    assert len(expected) >= 3 * len(mixed)
    got = orvane.encode_many(symbology, data, **options)
    assert len(got) == len(data)
    assert all(g == expected[d] for g, d in zip(got, data))
    if symbology == "Code 128 B":
        assert {max(g, default=" ") > "\u00ff" for g in got} == {True, False}


@pytest.mark.skipif(not os.path.exists("/proc/self/status"), reason="reads the resident size from /proc")
def test_encode_many_gives_its_memory_back():
    # The str objects of a large result, and encode_many's own buffers, go back once the result is
    # gone, call after call. 200,000 items take some 20 MB.
    def resident_mb():
        with open("/proc/self/status") as status:
            return next(int(line.split()[1]) // 1024 for line in status if line.startswith("VmRSS:"))

    data = [f"Order {i:07d}-Aa/{i % 10}" for i in range(200000)]
    after = []
    for _ in range(10):
        encoded = orvane.encode_many("Code 128 Auto", data)
        del encoded
        after.append(resident_mb())
    assert max(after[1:]) <= after[0] + 8, after


def test_every_str_the_module_gives_has_no_other_owner():
    # A str the module made and kept a reference to would never be freed: each must hold exactly the
    # references a str Python made itself holds in the same place (the dict's and getrefcount's own).
    result = orvane.encode("EAN 13", "978020137962", addon="51995", isbn="isbn13")
    texts = {
        "python's own": "".join(["Order ", "1"]),
        "encoded": result.encoded,
        "human_text": result.human_text,
        "font_family": result.font_family,
        "isbn_text": result.isbn_text,
        "symbology name": orvane.symbologies()[0].name,
    }
    many = orvane.encode_many("Code 128 Auto", ["Order 0000000-Aa/0", "Größe 10 €", "12\ud80034"])
    texts.update(enumerate(many))
    del many
    counts = {what: sys.getrefcount(texts[what]) for what in texts}
    assert counts == dict.fromkeys(texts, counts["python's own"])


def test_encode_many_takes_any_iterable():
    expected = [orvane.encode("EAN 13", d).encoded for d in ("1", "22", "333")]
    assert orvane.encode_many("EAN 13", ("1", "22", "333")) == expected
    assert orvane.encode_many("EAN 13", (d for d in ("1", "22", "333"))) == expected
    assert orvane.encode_many("EAN 13", []) == []
    assert orvane.encode_many("EAN 13", [], results=True) == []


def test_encode_many_from_several_threads_at_once():
    data = [f"Order {i:07d}-Aa/{i % 10}" for i in range(20000)]
    expected = [orvane.encode("Code 128 Auto", d).encoded for d in data[:50]]
    outputs = [None] * 4

    def work(slot):
        outputs[slot] = orvane.encode_many("Code 128 Auto", data)

    threads = [threading.Thread(target=work, args=(slot,)) for slot in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for out in outputs:
        assert len(out) == len(data) and out[:50] == expected
    assert outputs[0] == outputs[1] == outputs[2] == outputs[3]


@pytest.mark.parametrize(
    "call",
    [
        lambda name: orvane.encode(name, "123"),
        lambda name: orvane.encode_many(name, ["123"]),
        lambda name: orvane.encode_many(name, ["123"], results=True),
    ],
)
@pytest.mark.parametrize(
    "name, guess",
    [("EAN 14", '"EAN 13"'), ("", None), ("Kode 39\ud800", '"Code 39"'), ("Postnte", '"POSTNET"'), ("xyz", None)],
)
def test_unknown_symbology_raises_value_error_listing_the_names(call, name, guess):
    with pytest.raises(ValueError) as raised:
        call(name)
    message = str(raised.value)
    assert repr(name) in message
    assert all(s in message for s in SYMBOLOGIES)
    assert ("did you mean" in message) == (guess is not None) and (guess is None or guess in message)


@pytest.mark.parametrize(
    "typed, name", [("ean-13", "EAN 13"), ("EAN13", "EAN 13"), ("GS1-128", "UCCEAN (GS1 128)"), ("itf 14", "ITF 14")]
)
def test_names_people_type_are_the_symbology(typed, name):
    assert fields(orvane.encode(typed, "1234567890123")) == fields(orvane.encode(name, "1234567890123"))
    assert orvane.encode_many(typed, ["1234567890123"]) == [orvane.encode(name, "1234567890123").encoded]


def test_bad_arguments_raise():
    with pytest.raises(ValueError, match="bearer"):
        orvane.encode("ITF 14", "1234567890123", bearer="box")
    with pytest.raises(ValueError, match="bearer"):
        orvane.encode_many("ITF 14", ["1"], bearer="top")
    with pytest.raises(TypeError, match="data must be str, not int"):
        orvane.encode("EAN 13", 590123412345)
    with pytest.raises(TypeError, match=r"data\[2\] must be str, not float"):
        orvane.encode_many("EAN 13", ["1", "2", float("nan"), "4"])
    with pytest.raises(TypeError, match="symbology must be str"):
        orvane.encode(13, "1")
    with pytest.raises(TypeError):
        orvane.encode_many("EAN 13", 5)
    with pytest.raises(TypeError, match="iterable of str"):
        orvane.encode_many("EAN 13", "590123412345")


def test_a_symbology_object_is_its_name():
    for row in orvane.symbologies():
        assert fields(orvane.encode(row, row.sample_data)) == fields(orvane.encode(row.name, row.sample_data))


def test_symbologies_describe_the_table(cli):
    listed = subprocess.run([cli, "list"], capture_output=True, check=True).stdout.decode().splitlines()[1:]
    rows = orvane.symbologies()
    assert len(rows) == 25 == len(listed)  # 21 linear symbologies, then QR Code, Data Matrix, PDF417, Aztec
    option_flags = {"check_digit": "--check-digit", "extended": "--extended", "bearer": "--bearer"}
    for row, line in zip(rows, listed):
        assert line.startswith(row.name + " ")
        fonts = row.font_family + (f" ({row.extended_font_family})" if row.extended_font_family else "")
        assert f" {fonts} " in line and f" {row.font_size} " in line
        for option, flag in option_flags.items():
            assert (option in row.options) == (flag in line), (row.name, option)
        if "check digit always" in line:
            assert row.check_digit_default and "check_digit" not in row.options


def test_unicode_data_and_positions_count_python_characters():
    # Code 39 carries none of these: the diagnostic's range indexes the str as Python does, so a
    # character above U+FFFF counts once.
    cases = [
        ("A\U0001F600B", "\U0001F600"),
        ("Ab\u00e9", "b\u00e9"),
        ("x\U0001F600\U0001F601Z", "x\U0001F600\U0001F601"),
    ]
    for data, dropped in cases:
        result = orvane.encode("Code 39", data)
        [diagnostic] = [d for d in result.diagnostics if d.code == "dropped"]
        start, end = diagnostic.where
        assert data[start:end] == dropped, data
        assert "\U0001F600" not in data or "\U0001F600" in diagnostic.message  # named whole, not as halves
        assert diagnostic.severity in ("info", "warning", "error")
        assert isinstance(diagnostic.message, str) and diagnostic.message


def test_text_reaches_the_encoders_unit_for_unit():
    # A lone surrogate stays one unit; U+00E9 and an emoji are not dropped as the same units would be.
    with_lone = orvane.encode("Code 128 Auto", "a\ud800b")
    assert fields(with_lone) == fields(orvane.encode("Code 128 Auto", "ab"))
    lone = orvane.encode("Code 39", "A\ud800B")
    [diagnostic] = [d for d in lone.diagnostics if d.code == "dropped"]
    assert diagnostic.where == (1, 2)
    # Every character the encoders emit comes back as one Python character.
    for row in orvane.symbologies():
        for keywords, _ in OPTION_SETS:
            encoded = orvane.encode(row, row.sample_data, **keywords).encoded
            assert all(ord(c) < 0xD800 or 0xE000 <= ord(c) <= 0xFFFF for c in encoded), row.name


def test_diagnostics_are_present_and_clean_data_has_none_that_warn():
    clean = orvane.encode("EAN 13", "590123412345")
    assert all(d.severity == "info" for d in clean.diagnostics)
    cases = [
        ("EAN 13", "59012341234X", "dropped"),
        ("Code 128 B", "", "empty"),
        ("UPC A", "036000291459", "check-replaced"),
    ]
    assert not any(d.changes_data for d in clean.diagnostics)
    for symbology, data, code in cases:
        result = orvane.encode(symbology, data)
        codes = [d.code for d in result.diagnostics]
        assert code in codes, (symbology, data, codes)
        assert any(d.changes_data for d in result.diagnostics) == (code != "empty"), (symbology, data)
        for d in result.diagnostics:
            assert d.severity in ("info", "warning", "error")
            assert d.where is None or (0 <= d.where[0] <= d.where[1] <= len(data))
            if d.suggestion is not None:
                assert isinstance(d.suggestion[0], str) and d.suggestion[1] in SYMBOLOGIES + [None]
            assert d.code in repr(d)


def test_pandas_column():
    import pandas as pd
    df = pd.DataFrame({"sku": ["Order 0000001-Aa/1", 'a,b "c"', "Größe"]})
    df["barcode"] = orvane.encode_many("Code 128 Auto", df["sku"])
    assert list(df["barcode"]) == [orvane.encode("Code 128 Auto", s).encoded for s in df["sku"]]



def test_stubs_name_what_the_module_has():
    # The stubs are written by hand: each class, property and function they declare must exist.
    import ast
    import inspect
    from pathlib import Path

    stub = ast.parse((Path(orvane.__file__).parent / "__init__.pyi").read_text())
    assert (Path(orvane.__file__).parent / "py.typed").exists()
    for node in stub.body:
        if isinstance(node, ast.ClassDef):
            runtime = getattr(orvane, node.name)
            for member in node.body:
                if isinstance(member, ast.FunctionDef):
                    found = inspect.getattr_static(runtime, member.name)
                    is_property = any(getattr(d, "id", None) == "property" for d in member.decorator_list)
                    assert isinstance(found, property) if is_property else callable(found), (node.name, member.name)
        elif isinstance(node, ast.FunctionDef):
            assert callable(getattr(orvane, node.name))
    declared = {n.name for n in stub.body if isinstance(n, (ast.ClassDef, ast.FunctionDef))}
    assert declared == {"Diagnostic", "Result", "Symbology", "symbologies", "encode", "encode_many", "render",
                        "font_path", "option_choices"}


def test_option_choices_are_values_encode_takes():
    assert orvane.option_choices("qr_ecc") == (["L", "M", "Q", "H"], "M")
    assert orvane.option_choices("gs1") == ([], "")
    menus = 0
    for row in orvane.symbologies():
        for name in row.options:
            values, default = orvane.option_choices(name)
            if not values:
                continue
            menus += 1
            assert default in values, name
            for value in values[:2] + values[-1:]:
                assert orvane.encode(row, "A1", **{name: value}).encoded, (row.name, name, value)
    assert menus == 6


def option_errors():
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "cases", "option_errors.jsonl")
    with open(table, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip() and not line.startswith("#")]


@pytest.mark.parametrize("row", option_errors(), ids=lambda row: f"{row['option']}={row['value']!r}")
def test_a_refused_option_value_is_the_librarys_sentence(row):
    # tests/cases/option_errors.jsonl: the sentence orvane-cli and Calc show too, word for word.
    keywords = {row["option"]: row["value"]}
    with pytest.raises(ValueError) as raised:
        orvane.encode(row["symbology"], "1", **keywords)
    assert str(raised.value) == row["message"]
    with pytest.raises(ValueError) as raised:
        orvane.encode_many(row["symbology"], ["1"], **keywords)
    assert str(raised.value) == row["message"]
