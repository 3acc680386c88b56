"""orvane.render, Result.svg and _repr_svg_ against the C interface's orvane_draw and orvane-cli render:
the same library drawing, so every symbology in every format gives the same bytes through all three."""

import ctypes
import os
import subprocess

import pytest

import orvane

FORMATS = ["svg", "png", "pdf", "eps"]
# The defaults, and every print option away from its default at once.
PRINT_OPTIONS = [
    {},
    {"x_dimension": "0.5mm", "height": "12mm", "dpi": 600, "bwr": 1, "rotate": 90, "foreground": "#1a4480",
     "background": "none", "quiet_zones": False},
    {"text": False, "x_dimension": "13mil", "rotate": 270},
]


@pytest.fixture(scope="module")
def liborvane():
    path = os.environ.get("ORVANE_LIBRARY")
    if not path:
        pytest.skip("no liborvane.so: set ORVANE_LIBRARY to compare with the C interface")
    lib = ctypes.CDLL(path)
    lib.orvane_options_new.restype = ctypes.c_void_p
    lib.orvane_options_set.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
    lib.orvane_options_free.argtypes = [ctypes.c_void_p]
    lib.orvane_encode_with_options.restype = ctypes.c_void_p
    lib.orvane_encode_with_options.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p]
    lib.orvane_result_free.argtypes = [ctypes.c_void_p]
    lib.orvane_draw.restype = ctypes.POINTER(ctypes.c_ubyte)
    lib.orvane_draw.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_size_t)]
    lib.orvane_draw_free.argtypes = [ctypes.POINTER(ctypes.c_ubyte)]
    lib.orvane_draw_error.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                                      ctypes.c_size_t]
    return lib


def c_draw(lib, symbology, data, fmt, options):
    """orvane_draw of a C encode: (bytes, None) or (None, the reason orvane_draw_error gives)."""
    handle = lib.orvane_options_new()
    try:
        for name, value in options.items():
            text = ("1" if value else "0") if isinstance(value, bool) else str(value)
            assert lib.orvane_options_set(handle, name.encode(), text.encode()) == 0, name
        encoded = data.encode()
        result = lib.orvane_encode_with_options(symbology.encode(), encoded, len(encoded), handle)
        assert result
        try:
            size = ctypes.c_size_t()
            pointer = lib.orvane_draw(result, handle, fmt.encode(), ctypes.byref(size))
            if not pointer:
                reason = ctypes.create_string_buffer(512)
                lib.orvane_draw_error(result, handle, fmt.encode(), reason, len(reason))
                return None, reason.value.decode()
            try:
                return ctypes.string_at(pointer, size.value), None
            finally:
                lib.orvane_draw_free(pointer)
        finally:
            lib.orvane_result_free(result)
    finally:
        lib.orvane_options_free(handle)


def cli_draw(cli, folder, symbology, data, fmt, options):
    """orvane-cli render at a physical size (--dpi asks for one even at its default) into a file."""
    arguments = ["--dpi", str(options.get("dpi", 300))]
    for name, value in options.items():
        if name == "text":
            arguments += [] if value else ["--no-text"]
        elif name == "quiet_zones":
            arguments += ["--quiet-zones", "on" if value else "off"]
        elif name != "dpi":
            arguments += ["--" + name.replace("_", "-"), str(value)]
    path = os.path.join(folder, "symbol." + fmt)
    run = subprocess.run([cli, "render", "-s", symbology, "-o", path, *arguments, "--", data], capture_output=True)
    assert run.returncode == 0, run.stderr
    with open(path, "rb") as drawn:
        return drawn.read()


@pytest.mark.parametrize("fmt", FORMATS)
@pytest.mark.parametrize("print_options", PRINT_OPTIONS, ids=["defaults", "every-option", "no-text"])
def test_c_python_and_cli_draw_the_same_bytes(liborvane, cli, tmp_path, fmt, print_options):
    for row in orvane.symbologies():
        options = dict(print_options)
        # render draws UPC/EAN text in the extended style; a C caller asks for it when encoding.
        extended = {"extended": True} if row.extended_font_family and options.get("text", True) else {}
        drawn = orvane.render(row, row.sample_data, fmt, **options)
        from_c, error = c_draw(liborvane, row.name, row.sample_data, fmt, {**options, **extended})
        assert error is None, (row.name, error)
        assert drawn == from_c, (row.name, fmt)
        assert drawn == cli_draw(cli, str(tmp_path), row.name, row.sample_data, fmt, options), (row.name, fmt)
        assert drawn.startswith({"svg": b"<?xml", "png": b"\x89PNG", "pdf": b"%PDF-", "eps": b"%!PS"}[fmt])


def test_result_svg_is_render_of_the_same_encode():
    for symbology, data, extended in [("Code 128 Auto", "Hello 123", False), ("EAN 13", "978020137962", True)]:
        result = orvane.encode(symbology, data, extended=extended, isbn="isbn13" if extended else None)
        expected = orvane.render(symbology, data, isbn="isbn13" if extended else None).decode()
        assert result.svg() == expected
        assert result._repr_svg_() == expected
        assert result.svg(x_dimension="0.5mm") == orvane.render(
            symbology, data, x_dimension="0.5mm", isbn="isbn13" if extended else None).decode()


@pytest.mark.parametrize("symbology, options", [
    ("Code 39", {"magnification": "100%"}),  # EAN and UPC only
    ("Code 39", {"x_dimension": "20mm"}),
    ("EAN 13", {"bwr": "0.5mm"}),  # more than a module
])
def test_a_drawing_refused_raises_the_librarys_reason(liborvane, symbology, options):
    _, reason = c_draw(liborvane, symbology, "123456789012", "png", options)
    with pytest.raises(ValueError) as raised:
        orvane.render(symbology, "123456789012", "png", **options)
    assert str(raised.value) == reason


@pytest.mark.parametrize("options, fragment", [
    ({"dpi": 10}, "dpi"),
    ({"rotate": 45}, "rotate"),
    ({"foreground": "none"}, "foreground"),
    ({"colour": "red"}, "print options"),
    ({"format": "gif"}, "svg"),
])
def test_bad_options_are_value_errors(options, fragment):
    with pytest.raises(ValueError, match=fragment):
        orvane.render("Code 39", "ABC", **options)


def test_every_family_a_result_names_ships_with_the_package_and_sets_its_string():
    ttLib = pytest.importorskip("fontTools.ttLib")
    for row in orvane.symbologies():
        for extended in [False, True] if row.extended_font_family else [False]:
            result = orvane.encode(row, row.sample_data, extended=extended)
            font = ttLib.TTFont(orvane.font_path(result.font_family))
            assert font["name"].getDebugName(1) == result.font_family
            # A 2D string's rows are lines: the line breaks between them are the text's, not the font's.
            missing = {c for c in result.encoded if c != "\n" and ord(c) not in font.getBestCmap()}
            assert not missing, (row.name, extended, missing)


@pytest.mark.parametrize("name", ["Arial", "", "../fonts/Kvel128_S3", "Kvel128_S3.ttf", "OFL"])
def test_font_path_refuses_names_that_are_not_our_families(name):
    with pytest.raises(ValueError, match="Kvel128_S3"):
        orvane.font_path(name)
