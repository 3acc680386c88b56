from pathlib import Path
from typing import Iterable, Literal, overload

__version__: str

Bearer = Literal["top-bottom", "rectangle"]
# As `orvane-cli encode --isbn`: the ISBN-10, ISBN-13 or ISSN text of an EAN 13 number.
IsbnMode = Literal["isbn", "isbn13", "issn"]

class Diagnostic:
    """One thing the encode did to the data, or a reason the symbol may not serve."""

    @property
    def code(self) -> str:
        """A stable name that programs test: "dropped", "cut", "padded", "check-replaced", ..."""
    @property
    def severity(self) -> Literal["info", "warning", "error"]: ...
    @property
    def message(self) -> str:
        """One plain English sentence."""
    @property
    def where(self) -> tuple[int, int] | None:
        """The half-open range of the data it concerns, as indices of the str passed in."""
    @property
    def suggestion(self) -> tuple[str, str | None] | None:
        """(data, symbology) that encodes what was evidently meant; symbology None: the same one."""
    @property
    def changes_data(self) -> bool:
        """Whether the symbol carries other data than was passed in: characters left out or cut, zeros
        put in front, a check digit replaced, digits taken otherwise."""

class Result:
    """The encoded string, its human-readable text and the font that draws it."""

    @property
    def encoded(self) -> str:
        """Set in font_family, draws the whole barcode."""
    @property
    def human_text(self) -> str:
        """The text printed under or beside the bars."""
    @property
    def font_family(self) -> str: ...
    @property
    def font_size(self) -> int:
        """Points."""
    @property
    def isbn_text(self) -> str | None:
        """With isbn=: the book or serial number text printed above the bars, hyphenated as publishers
        print it ("ISBN 978-0-201-37962-4", "ISBN 0-201-37962-7", "ISSN 0317-8471"), which is
        `orvane-cli encode --json --isbn`'s isbn_hyphenated. None without isbn=."""
    @property
    def diagnostics(self) -> list[Diagnostic]: ...
    def svg(self, **print_options: object) -> str:
        """The symbol as an SVG document at its physical size, drawn as encoded (encode UPC and EAN with
        extended=True for the digits under the bars); the keyword arguments are render's print options."""
    def _repr_svg_(self) -> str: ...

class Symbology:
    """One row of the symbology table."""

    @property
    def name(self) -> str: ...
    @property
    def font_family(self) -> str: ...
    @property
    def extended_font_family(self) -> str | None:
        """The family of the extended style; None where that style keeps font_family."""
    @property
    def font_size(self) -> int: ...
    @property
    def sample_data(self) -> str: ...
    @property
    def check_digit_default(self) -> bool:
        """Whether the check digit is on when nothing is asked (always on where not in options)."""
    @property
    def options(self) -> tuple[Literal["check_digit", "extended", "bearer"], ...]:
        """The keyword options that change this symbology's encode; the others keep their fixed state."""

def symbologies() -> list[Symbology]:
    """Every symbology, in the order of the window's selector."""

def encode(
    symbology: str | Symbology,
    data: str,
    check_digit: bool = False,
    extended: bool = False,
    bearer: Bearer = "top-bottom",
    addon: str = "",
    isbn: IsbnMode | None = None,
) -> Result:
    """Encodes one datum; raises ValueError for an unknown symbology, bearer or isbn, never for the data.

    addon: the digits of an EXT 2 (two) or EXT 5 (five) add-on drawn after an EAN 13, UPC A, UPC E or
    EAN 8 symbol, as `orvane-cli encode --addon`; fewer digits are padded, more cut, other characters
    left out, and an add-on for another symbology is left out, each said in the diagnostics.
    isbn: "EAN 13" only (ValueError for another symbology): fills Result.isbn_text.
    """

@overload
def encode_many(
    symbology: str | Symbology,
    data: Iterable[str],
    check_digit: bool = False,
    extended: bool = False,
    bearer: Bearer = "top-bottom",
    addon: str = "",
    isbn: IsbnMode | None = None,
    *,
    results: Literal[False] = False,
) -> list[str]:
    """Each str's encoded string, as encode(...).encoded gives it (isbn does not change it)."""
@overload
def encode_many(
    symbology: str | Symbology,
    data: Iterable[str],
    check_digit: bool = False,
    extended: bool = False,
    bearer: Bearer = "top-bottom",
    addon: str = "",
    isbn: IsbnMode | None = None,
    *,
    results: Literal[True],
) -> list[Result]:
    """Each str's whole Result, as encode gives it."""

DrawFormat = Literal["svg", "png", "pdf", "eps"]

def render(symbology: str | Symbology, data: str, format: DrawFormat = "svg", **options: object) -> bytes:
    """Encodes one datum and draws it at its physical size: the bytes of an SVG, PNG, PDF or EPS file.

    options: encode's (check_digit, extended, bearer, addon, isbn) and the print options x_dimension,
    height (lengths: "0.33mm", "13mil"), magnification (EAN and UPC: "100%"), dpi (PNG modules on whole
    dots, default 300), text, quiet_zones (default True), bwr (dots or a length), foreground, background
    ("#rrggbb", "black", "white", background "none") and rotate (0, 90, 180, 270). ValueError for an
    option value the library refuses or a size it cannot draw.
    """

def option_choices(name: str) -> tuple[list[str], str]:
    """(values, default) of an option that takes one of a short list, as encode takes it: qr_ecc gives
    (["L", "M", "Q", "H"], "M"); ([], "") for an option that takes a flag, digits or a size."""

def font_path(family: str) -> Path:
    """The TrueType file of a font family the package ships, such as ``result.font_family``; ValueError
    for any other name."""
