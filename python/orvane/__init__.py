"""Encoded strings of barcode fonts for 21 symbologies.

    >>> import orvane
    >>> orvane.encode("EAN 13", "590123412345").encoded

The encoded string, set in ``result.font_family`` at ``result.font_size`` points, draws the barcode.
"""

from ._orvane import (
    Diagnostic,
    Result,
    Symbology,
    __version__,
    encode,
    encode_many,
    symbologies,
)

__all__ = ["Diagnostic", "Result", "Symbology", "__version__", "encode", "encode_many", "symbologies"]
