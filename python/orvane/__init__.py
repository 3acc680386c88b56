"""Encoded strings of barcode fonts for 21 symbologies.

    >>> import orvane
    >>> orvane.encode("EAN 13", "590123412345").encoded

The encoded string, set in ``result.font_family`` at ``result.font_size`` points, draws the barcode.
"""

try:
    from ._orvane import (
        Diagnostic,
        Result,
        Symbology,
        __version__,
        encode,
        encode_many,
        render,
        symbologies,
    )
except ImportError as error:  # the source folder itself, found before the installed module
    raise ImportError(
        "orvane: the compiled module is missing. Install it with "
        "`/usr/bin/python3 -m venv --system-site-packages .venv && "
        ".venv/bin/pip install --no-build-isolation ./python` and import it from outside the python/ folder."
    ) from error

__all__ = ["Diagnostic", "Result", "Symbology", "__version__", "encode", "encode_many", "render", "symbologies"]
