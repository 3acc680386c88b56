#!/usr/bin/env python3
"""Turns a CSV of products into a Calc sheet of labels that prints with the Orvane sheet functions.

    python3 make_labels.py products.csv labels.fods

The CSV needs the columns sku, name, gtin (the 12 digits of an EAN 13, check digit left to the encoder)
and price. The sheet "Products" holds the rows with three ORVANE columns (barcode, text, advice), so
products can be edited in Calc and the labels follow; the sheet "Labels" lays them out three across and
seven down on A4 (70 x 42.4 mm, the common 21-up label sheet), each with its name, its EAN 13 in the
extended style in KvelUPCEAN_HRBS3, and its SKU and price. The columns are a hair narrower than 70 mm
so that Calc's rounding keeps all three on the page. Open it in Calc with the extension and the
barcode fonts installed, and print or export it as PDF.
"""
import csv
import sys
from xml.sax.saxutils import escape, quoteattr

ACROSS, DOWN = 3, 7
BARCODE_FAMILY, BARCODE_SIZE = "KvelUPCEAN_HRBS3", 24
TEXT_FAMILY = "DejaVu Sans"
COLUMNS = ("sku", "name", "gtin", "price")

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
"""

# Page: A4 without margins, header or footer, so that the label grid starts at the sheet's corner.
# Label rows: the name, the barcode, then SKU and price; 8 + 28 + 6.4 = 42.4 mm, seven to a page.
STYLES = f"""<office:font-face-decls>
<style:font-face style:name="{BARCODE_FAMILY}" svg:font-family="{BARCODE_FAMILY}"/>
<style:font-face style:name="{TEXT_FAMILY}" svg:font-family="'{TEXT_FAMILY}'"/>
</office:font-face-decls>
<office:automatic-styles>
<style:style style:name="label-column" style:family="table-column"><style:table-column-properties style:column-width="69.9mm"/></style:style>
<style:style style:name="data-column" style:family="table-column"><style:table-column-properties style:column-width="45mm"/></style:style>
<style:style style:name="name-row" style:family="table-row"><style:table-row-properties style:row-height="8mm"/></style:style>
<style:style style:name="barcode-row" style:family="table-row"><style:table-row-properties style:row-height="28mm"/></style:style>
<style:style style:name="price-row" style:family="table-row"><style:table-row-properties style:row-height="6.4mm"/></style:style>
<style:style style:name="name" style:family="table-cell"><style:table-cell-properties style:vertical-align="bottom"/><style:paragraph-properties fo:text-align="center"/><style:text-properties style:font-name="{TEXT_FAMILY}" fo:font-size="9pt" fo:font-weight="bold"/></style:style>
<style:style style:name="barcode" style:family="table-cell"><style:table-cell-properties style:vertical-align="middle"/><style:paragraph-properties fo:text-align="center"/><style:text-properties style:font-name="{BARCODE_FAMILY}" fo:font-size="{BARCODE_SIZE}pt"/></style:style>
<style:style style:name="price" style:family="table-cell"><style:table-cell-properties style:vertical-align="top"/><style:paragraph-properties fo:text-align="center"/><style:text-properties style:font-name="{TEXT_FAMILY}" fo:font-size="8pt"/></style:style>
<style:style style:name="labels-table" style:family="table" style:master-page-name="Labels"><style:table-properties table:display="true"/></style:style>
<style:page-layout style:name="a4-no-margins"><style:page-layout-properties fo:page-width="210mm" fo:page-height="297mm" style:print-orientation="portrait" fo:margin-top="0mm" fo:margin-bottom="0mm" fo:margin-left="0mm" fo:margin-right="0mm" style:print="objects charts drawings"/><style:header-style/><style:footer-style/></style:page-layout>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Labels" style:page-layout-name="a4-no-margins"><style:header style:display="false"/><style:footer style:display="false"/></style:master-page>
</office:master-styles>
"""


def cell(value=None, formula=None, style=None):
    attrs = f" table:style-name={quoteattr(style)}" if style else ""
    if formula is not None:
        return f"<table:table-cell{attrs} table:formula={quoteattr('of:=' + formula)}/>"
    if value is None:
        return f"<table:table-cell{attrs}/>"
    return f'<table:table-cell{attrs} office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'


def row(cells, style=None):
    attrs = f" table:style-name={quoteattr(style)}" if style else ""
    return f"<table:table-row{attrs}>" + "".join(cells) + "</table:table-row>"


def products_sheet(products):
    # ORVANE, ORVANE.TEXT and ORVANE.ADVICE, spelled as Calc saves them in a file (the add-in's service
    # and method names); Calc shows them by the names a user types. The options: no check digit of our
    # own (EAN 13 fixes it), extended style.
    options = "FALSE();TRUE()"
    out = ['<table:table table:name="Products" table:print="false">',
           '<table:table-column table:style-name="data-column" table:number-columns-repeated="7"/>',
           row(cell(h) for h in (*COLUMNS, "barcode", "text", "advice"))]
    for r, product in enumerate(products, start=2):
        out.append(row([*(cell(product[c]) for c in COLUMNS),
                        cell(formula=f'ORG.ORVANE.CALC.FUNCTIONS.ORVANE("EAN 13";[.C{r}];{options})'),
                        cell(formula=f'ORG.ORVANE.CALC.FUNCTIONS.ORVANETEXT("EAN 13";[.C{r}];{options})'),
                        cell(formula=f'ORG.ORVANE.CALC.FUNCTIONS.ORVANEADVICE("EAN 13";[.C{r}];{options})')]))
    out.append("</table:table>")
    return out


def labels_sheet(count):
    out = ['<table:table table:name="Labels" table:style-name="labels-table">',
           f'<table:table-column table:style-name="label-column" table:number-columns-repeated="{ACROSS}"/>']
    for first in range(0, count, ACROSS):
        products = [r + 2 for r in range(first, min(first + ACROSS, count))]  # their rows on Products
        out.append(row([cell(formula=f"[Products.B{r}]", style="name") for r in products], "name-row"))
        out.append(row([cell(formula=f"[Products.E{r}]", style="barcode") for r in products], "barcode-row"))
        out.append(row([cell(formula=f'[Products.A{r}]&"   "&[Products.D{r}]', style="price") for r in products],
                       "price-row"))
    out.append("</table:table>")
    return out


def main(source, target):
    with open(source, newline="", encoding="utf-8") as f:
        products = list(csv.DictReader(f))
    missing = [c for c in COLUMNS if products and c not in products[0]]
    if missing:
        sys.exit(f"{source}: no column {', '.join(missing)}")
    body = [HEAD, STYLES, "<office:body><office:spreadsheet>", *labels_sheet(len(products)),
            *products_sheet(products), "</office:spreadsheet></office:body></office:document>", ""]
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(body))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
