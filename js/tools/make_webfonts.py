#!/usr/bin/python3
"""Our barcode fonts for the web: each TTF of the native build's fonts folder as WOFF2 (fontTools with
brotli), and a CSS file with one @font-face for each family, named as the library names it.

    /usr/bin/python3 js/tools/make_webfonts.py build/fonts js/dist/fonts
"""

import os
import shutil
import sys

from fontTools.ttLib import TTFont


def main(source, target):
    os.makedirs(target, exist_ok=True)
    faces = []
    for name in sorted(os.listdir(source)):
        if not name.endswith(".ttf"):
            continue
        font = TTFont(os.path.join(source, name))
        family = font["name"].getDebugName(1)
        font.flavor = "woff2"
        woff2 = name[:-4] + ".woff2"
        font.save(os.path.join(target, woff2), reorderTables=False)
        # Barcode glyphs must stand exactly as drawn: no synthetic bold or italic, no ligatures.
        faces.append(
            f'@font-face {{\n  font-family: "{family}";\n  src: url("{woff2}") format("woff2");\n'
            "  font-display: block;\n}\n"
        )
    if not faces:
        sys.exit(f"make_webfonts: no .ttf in {source}")
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fonts", "OFL.txt"), target)
    with open(os.path.join(target, "orvane-fonts.css"), "w", encoding="utf-8") as css:
        css.write("/* The barcode font families of liborvane; set a string in result.fontFamily. */\n")
        css.write("".join(faces))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
