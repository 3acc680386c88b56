#!/usr/bin/python3
"""Writes the thirteen barcode fonts from the glyph table of patterns/.

The table (JSON, from orvane-glyph-table, in the format of `orvane-cli glyphs`) gives every glyph's bars
as rectangles in modules, each in a band whose height the family's metrics give. Each font
turns a module into a whole number of font units, so that glyphs set one after another meet on exact
module edges. The human-readable digits of the UPC/EAN families are drawn from a digit font (OCR-B,
else DejaVu Sans Mono), scaled into the family's text band.

Run with Debian's /usr/bin/python3 and its python3-fonttools. The output depends only on the inputs and
on SOURCE_DATE_EPOCH (a fixed date when unset), so two runs give the same bytes.
"""

import argparse
import datetime
import json
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import epoch_diff
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

DESCRIPTIONS = {
    "Kvel39_S3": "Code 39 and Code 39 Full ASCII",
    "Kvel128_S3": "Code 128 (sets A, B and C) and GS1-128",
    "KvelGS1D_S3": "GS1 DataBar-14 (one letter per element)",
    "Kvel93_S3": "Code 93",
    "KvelCodabar_S3": "Codabar",
    "KvelUPCEAN_S3": "UPC-A, UPC-E, EAN-13, EAN-8 and their add-ons",
    "KvelUPCEAN_HRBS3": "UPC/EAN, extended style: human-readable digits below the bars",
    "KvelUPCEAN_HRTS3": "UPC/EAN add-ons, extended style: human-readable digits above the bars",
    "KvelI2of5_S3": "Interleaved 2 of 5 (one character per digit pair)",
    "KvelITF_S3": "ITF-14 with bearer bars",
    "KvelIND2of5_S3": "Industrial 2 of 5",
    "KvelMSI_S3": "Modified Plessey (MSI)",
    "KvelIPostnet": "POSTNET",
}
MATRIX_DESCRIPTION = "2D symbols (QR Code, Data Matrix, PDF417, Aztec Code) as lines of 2 x 4 module blocks"
# The matrix font's block is one em tall, this much of it above the baseline: lines set with single
# spacing stand exactly one block apart, with no gap and no overlap.
MATRIX_ASCENT_SHARE = 0.8
# A program that rounds each advance or line to whole pixels (Qt at default hinting does) opens a
# hairline between two blocks that meet exactly; across a dark module that hairline is what a reader
# sees. So a dark module on a block's right or bottom edge reaches this far under the next block, as
# ITF-14's bearers do: half a pixel at 8 points and 300 dpi, 6 % of a module. Advances and metrics stay
# as they are.
MATRIX_OVERLAP = 15

DEFAULT_EPOCH = 1735689600  # 2025-01-01, for builds that set no SOURCE_DATE_EPOCH
VENDOR = "ORVN"
LICENSE = (
    "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
    "This license is available with a FAQ at: https://openfontlicense.org"
)
LICENSE_URL = "https://openfontlicense.org"
DIGIT_HEIGHT = 0.95  # share of the text band the digits fill
DIGIT_WIDTH = 0.85  # most of the digit box a digit may fill

# ITF-14's top and bottom bearer bars run through every glyph. A word processor that rounds glyph
# positions (LibreOffice to 1/20 point) can leave a hairline between two glyphs that meet exactly, and
# across a bearer bar that hairline shows. So each glyph's bearers reach this far past the right end of
# its advance, under the next glyph's bearers; the advances, and so every bar's place, stay as they are,
# and the ink still starts at the first bar. 10 units of a 1000-unit em cover a 1/20 point gap down to
# 5 points. The right side of the bearer rectangle ("~") ends the bearers square.
BEARER_OVERLAP = 10
RUNNING_BEARERS = ("bearer_top", "bearer_bottom")


def flat_family(entry):
    """One family of the glyph table as build_font reads it: each rectangle [x, width, top, bottom, band]
    with its band resolved through the family's metrics, each glyph with its code point and its
    human-readable digit ("" when it draws none)."""
    metrics = entry["metrics"]
    spans = {band: metrics[band] for band in ("bar", "guard", "half", "bearer_top", "bearer_bottom")}
    spans["bearer_side"] = [metrics["bearer_top"][0], metrics["bearer_bottom"][1]]
    glyphs = [
        {
            "code": g["code"],
            "unicode": ord(g["char"]),
            "advance": g["advance"],
            "rects": [[r["x"], r["width"], *spans[r["band"]], r["band"]] for r in g["rects"]],
            "digit": g.get("text", ""),
            "text_left": g.get("text_left", 0),
            "text_width": g.get("text_width", 0),
        }
        for g in entry["glyphs"]
    ]
    return {"name": entry["family"], "metrics": metrics, "text": metrics["text"], "glyphs": glyphs}


def union_rects(rects):
    """Cuts possibly overlapping rectangles (x0, y0, x1, y1) into non-overlapping ones: horizontal slabs
    between every edge, each the union of the x ranges crossing it, merged with the slab above when their
    ranges are the same."""
    ys = sorted({y for r in rects for y in (r[1], r[3])})
    out = []
    open_runs = {}  # (x0, x1) -> y0 of the run still growing
    for y0, y1 in zip(ys, ys[1:]):
        spans = sorted((r[0], r[2]) for r in rects if r[1] <= y0 and r[3] >= y1)
        merged = []
        for a, b in spans:
            if merged and a <= merged[-1][1]:
                merged[-1][1] = max(merged[-1][1], b)
            else:
                merged.append([a, b])
        current = {(a, b) for a, b in merged}
        for key in list(open_runs):
            if key not in current:
                out.append((key[0], open_runs.pop(key), key[1], y0))
        for key in current:
            open_runs.setdefault(key, y0)
    for key, start in open_runs.items():
        out.append((key[0], start, key[1], ys[-1]))
    return sorted(out)


def draw_rect(pen, x0, y0, x1, y1):
    """A clockwise rectangle, as TrueType wants filled contours."""
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


class DigitSource:
    """The outlines of the digits 0-9 of a digit font, with their common ink box."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        cmap = self.font.getBestCmap()
        self.names = {d: cmap[ord(d)] for d in "0123456789"}
        self.cff = "CFF " in self.font
        boxes = []
        for name in self.names.values():
            pen = BoundsPen(self.glyphs)
            self.glyphs[name].draw(pen)
            boxes.append(pen.bounds)
        self.ink_bottom = min(b[1] for b in boxes)
        self.ink_top = max(b[3] for b in boxes)
        self.ink_width = max(b[2] - b[0] for b in boxes)
        self.advance = self.glyphs[self.names["0"]].width
        name_table = self.font["name"]
        self.credit = name_table.getDebugName(0) or name_table.getDebugName(4) or os.path.basename(path)
        self.family = name_table.getDebugName(1) or os.path.basename(path)

    def draw(self, pen, digit, box_x0, box_x1, band_bottom, band_top):
        """Draws a digit centred in a box, its ink filling the band (font units, y up)."""
        scale = min(
            (band_top - band_bottom) * DIGIT_HEIGHT / (self.ink_top - self.ink_bottom),
            (box_x1 - box_x0) * DIGIT_WIDTH / self.ink_width,
        )
        ink_height = (self.ink_top - self.ink_bottom) * scale
        dy = band_bottom + ((band_top - band_bottom) - ink_height) / 2 - self.ink_bottom * scale
        dx = (box_x0 + box_x1) / 2 - self.advance / 2 * scale
        target = TransformPen(pen, (scale, 0, 0, scale, dx, dy))
        if self.cff:  # cubic curves, drawn counter-clockwise: made quadratic and clockwise
            target = Cu2QuPen(target, max_err=1.0, reverse_direction=True)
        self.glyphs[self.names[digit]].draw(target)


def glyph_name(unicode):
    return "uni%04X" % unicode


def outline_font(upem, order, charmap, outlines, advances):
    """A TrueType font builder with the glyphs in `order`, their outlines, their advances in font units
    and their left side bearings from the outlines' bounds."""
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(charmap)
    fb.setupGlyf(outlines)
    glyf = fb.font["glyf"]
    metrics = {}
    for gname in order:
        glyph = glyf[gname]
        glyph.recalcBounds(glyf)
        metrics[gname] = (advances[gname], getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    return fb


def build_font(family, digits, version, epoch):
    name = family["name"]
    # A module is a whole number of font units, as the glyph table gives it for the family.
    unit, upem = family["metrics"]["unit"], family["metrics"]["units_per_em"]
    glyphs = family["glyphs"]

    # The baseline is the bottom of the lowest band any glyph uses; y counts upwards from it.
    tops = [r[2] for g in glyphs for r in g["rects"]]
    bottoms = [r[3] for g in glyphs for r in g["rects"]]
    if any(g["digit"] for g in glyphs):
        tops.append(family["text"][0])
        bottoms.append(family["text"][1])
    base = max(bottoms)
    top = min(tops)

    def y(module_y):
        return (base - module_y) * unit

    order = [".notdef"]
    charmap = {}
    advances = {".notdef": 0}
    outlines = {".notdef": TTGlyphPen(None).glyph()}
    for g in glyphs:
        gname = glyph_name(g["unicode"])
        order.append(gname)
        charmap[g["unicode"]] = gname
        pen = TTGlyphPen(None)
        advance = g["advance"]
        squared = any(r[4] == "bearer_side" and r[0] + r[1] == advance for r in g["rects"])
        rects = []
        for x, width, top, bottom, band in g["rects"]:
            runs_on = band in RUNNING_BEARERS and x + width == advance and not squared
            right = (x + width) * unit + (BEARER_OVERLAP if runs_on else 0)
            rects.append((x * unit, y(bottom), right, y(top)))
        for r in union_rects(rects) if rects else []:
            draw_rect(pen, *r)
        if g["digit"]:
            left = g["text_left"] * unit
            right = (g["text_left"] + g["text_width"]) * unit
            digits.draw(pen, g["digit"], left, right, y(family["text"][1]), y(family["text"][0]))
        outlines[gname] = pen.glyph()
        advances[gname] = g["advance"] * unit

    fb = outline_font(upem, order, charmap, outlines, advances)

    ascent = y(top)
    credit = ""
    if any(g["digit"] for g in glyphs):
        credit = " Human-readable digits drawn from %s (%s), free to use without limitation." % (
            digits.family,
            digits.credit,
        )
    description = "Barcode font for %s. One module is %d of %d units per em." % (DESCRIPTIONS[name], unit, upem)
    return setup_common(fb, name, description, ascent, 0, version, epoch, credit)


def setup_common(fb, name, description, ascent, descent, version, epoch, credit=""):
    """The name, OS/2, post, maxp, gasp and head tables every font shares: ascent and descent the same
    in hhea, OS/2 typo and OS/2 win, no line gap, USE_TYPO_METRICS."""
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    year = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).year
    copyright_text = "Copyright (c) %d The Orvane Barcode Encoder authors." % year + credit
    full_version = "Version %s" % version
    fb.setupNameTable(
        {
            "copyright": copyright_text,
            "familyName": name,
            "styleName": "Regular",
            "uniqueFontIdentifier": "%s;%s;%s" % (version, VENDOR, name),
            "fullName": name,
            "version": full_version,
            "psName": name,
            "manufacturer": "The Orvane Barcode Encoder authors",
            "description": description,
            "licenseDescription": LICENSE,
            "licenseInfoURL": LICENSE_URL,
        },
        mac=False,
    )
    charmap = fb.font["cmap"].getBestCmap()
    fb.setupOS2(
        version=4,
        achVendID=VENDOR,
        fsType=0,  # installable embedding: PDF writers embed the font
        usWeightClass=400,
        usWidthClass=5,
        fsSelection=(1 << 6) | (1 << 7),  # REGULAR, USE_TYPO_METRICS
        sTypoAscender=ascent,
        sTypoDescender=-descent,
        sTypoLineGap=0,
        usWinAscent=ascent,
        usWinDescent=descent,
        sxHeight=0,
        sCapHeight=ascent,
        usDefaultChar=0,
        usBreakChar=32 if 32 in charmap else min(charmap),
        usMaxContext=1,
        ulCodePageRange1=(1 << 0) | (1 << 29),  # Latin 1 and Macintosh Roman
        ulCodePageRange2=0,
    )
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    fb.setupPost(isFixedPitch=0, underlinePosition=0, underlineThickness=0)
    fb.setupMaxp()

    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x0008 | 0x0002}  # symmetric smoothing, grey: no grid fitting
    fb.font["gasp"] = gasp

    head = fb.font["head"]
    major, _, rest = version.partition(".")
    minor = "".join(c for c in rest if c.isdigit())[:3].ljust(3, "0")
    head.fontRevision = int(major) + int(minor) / 1000
    head.created = head.modified = int(epoch - epoch_diff)
    head.lowestRecPPEM = 8
    return fb.font


def build_matrix_font(matrix, version, epoch):
    """The matrix font: each block character draws its dark modules, a module `unit` font units square,
    the block one em tall from the descent up."""
    name = matrix["family"]
    unit, upem = matrix["unit"], matrix["units_per_em"]
    across, down = matrix["block"]
    assert down * unit == upem, "a block is one em tall"
    ascent = round(upem * MATRIX_ASCENT_SHARE)
    descent = upem - ascent
    order = [".notdef"]
    charmap = {}
    outlines = {".notdef": TTGlyphPen(None).glyph()}
    for g in matrix["glyphs"]:
        gname = glyph_name(g["unicode"])
        order.append(gname)
        charmap[g["unicode"]] = gname
        pen = TTGlyphPen(None)
        rects = [
            (
                x * unit,
                ascent - (y + 1) * unit - (MATRIX_OVERLAP if y == down - 1 else 0),
                (x + 1) * unit + (MATRIX_OVERLAP if x == across - 1 else 0),
                ascent - y * unit,
            )
            for x, y in g["cells"]
        ]
        for r in union_rects(rects) if rects else []:
            draw_rect(pen, *r)
        outlines[gname] = pen.glyph()
    advances = {gname: 0 if gname == ".notdef" else across * unit for gname in order}
    fb = outline_font(upem, order, charmap, outlines, advances)
    description = "Barcode font for %s. One module is %d of %d units per em." % (MATRIX_DESCRIPTION, unit, upem)
    return setup_common(fb, name, description, ascent, descent, version, epoch)


def save(font, out, name):
    path = os.path.join(out, name + ".ttf")
    font.recalcTimestamp = False  # keep the dates set from SOURCE_DATE_EPOCH
    font.save(path + ".tmp", reorderTables=True)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--glyphs", required=True, help="JSON from orvane-glyph-table")
    parser.add_argument("--digits", required=True, help="font to draw the human-readable digits from")
    parser.add_argument("--version", required=True, help="font version, e.g. 0.1.0")
    parser.add_argument("--out", required=True, help="folder to write the .ttf files to")
    parser.add_argument("--stamp", help="file to touch once every font is written")
    args = parser.parse_args()

    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", DEFAULT_EPOCH))
    with open(args.glyphs, encoding="utf-8") as f:
        table = json.load(f)
    families = [flat_family(entry) for entry in table["families"]]
    digits = DigitSource(args.digits)
    os.makedirs(args.out, exist_ok=True)
    names = [family["name"] for family in families]
    if sorted(names) != sorted(DESCRIPTIONS):
        sys.exit("make_fonts.py: the glyph table has families %s, expected %s" % (names, sorted(DESCRIPTIONS)))
    for family in families:
        save(build_font(family, digits, args.version, epoch), args.out, family["name"])
    save(build_matrix_font(table["matrix"], args.version, epoch), args.out, table["matrix"]["family"])
    names.append(table["matrix"]["family"])
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(names) + "\n")


if __name__ == "__main__":
    main()
