"""Encoded strings of barcode fonts for 21 symbologies.

    >>> import orvane
    >>> orvane.encode("EAN 13", "590123412345").encoded

The encoded string, set in ``result.font_family`` at ``result.font_size`` points, draws the barcode.
The fonts come with the package: ``orvane.font_path(result.font_family)`` is the TrueType file to install
or to hand to a renderer.
"""

from pathlib import Path as _Path

try:
    from ._orvane import (
        Diagnostic,
        Result,
        Symbology,
        __version__,
        encode,
        encode_many,
        option_choices,
        render,
        symbologies,
    )
except ImportError as error:  # the source folder itself, found before the installed module
    raise ImportError(
        "orvane: the compiled module is missing. Install it with "
        "`/usr/bin/python3 -m venv --system-site-packages .venv && "
        ".venv/bin/pip install --no-build-isolation ./python` and import it from outside the python/ folder."
    ) from error

__all__ = [
    "Diagnostic",
    "Result",
    "Symbology",
    "__version__",
    "encode",
    "encode_many",
    "font_path",
    "option_choices",
    "render",
    "symbologies",
]

_FONTS = _Path(__file__).resolve().parent / "fonts"


def font_path(family: str) -> _Path:
    """The TrueType file of one of the package's font families, such as ``result.font_family``
    ("Kvel128_S3"). Raises ValueError for a name that is not one of them."""
    families = sorted(font.stem for font in _FONTS.glob("*.ttf"))
    if family not in families:
        known = ", ".join(families) if families else "none: this build of the package has no fonts"
        raise ValueError(f"orvane: no font family {family!r}; the families are {known}")
    return _FONTS / f"{family}.ttf"
