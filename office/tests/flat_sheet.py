"""Writes small flat-XML spreadsheets (.fods) for the Calc add-in's tests."""
from xml.sax.saxutils import escape, quoteattr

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


def text(value, style=None):
    return ("string", value, style)


def boolean(value, style=None):
    return ("boolean", value, style)


def number(value, style=None):
    return ("float", value, style)


def formula(value, style=None):
    """An OpenFormula expression without its "of:=" prefix, e.g. 'ORVANE([.A2];[.B2])'."""
    return ("formula", value, style)


def _cell(cell):
    if cell is None:
        return "<table:table-cell/>"
    kind, value, style = cell
    attrs = f" table:style-name={quoteattr(style)}" if style else ""
    if kind == "string":
        return f'<table:table-cell{attrs} office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
    if kind == "float":
        return f'<table:table-cell{attrs} office:value-type="float" office:value="{value!r}"/>'
    if kind == "boolean":
        flag = "true" if value else "false"
        return f'<table:table-cell{attrs} office:value-type="boolean" office:boolean-value="{flag}"/>'
    return f"<table:table-cell{attrs} table:formula={quoteattr('of:=' + value)}/>"


class Sheet:
    def __init__(self, name, columns, printed=True):
        """`columns`: (column style name or None) for each column."""
        self.name, self.columns, self.printed, self.rows = name, columns, printed, []

    def row(self, cells, style=None):
        self.rows.append((style, cells))

    def xml(self):
        out = [f"<table:table table:name={quoteattr(self.name)}"
               + ("" if self.printed else ' table:print="false"') + ">"]
        out += [f"<table:table-column table:style-name={quoteattr(c)}/>" if c else "<table:table-column/>"
                for c in self.columns]
        for style, cells in self.rows:
            attrs = f" table:style-name={quoteattr(style)}" if style else ""
            out.append(f"<table:table-row{attrs}>" + "".join(_cell(c) for c in cells) + "</table:table-row>")
        out.append("</table:table>")
        return "\n".join(out)


def column_style(name, width):
    return (f'<style:style style:name="{name}" style:family="table-column">'
            f'<style:table-column-properties style:column-width="{width}"/></style:style>')


def row_style(name, height=None):
    size = f'style:row-height="{height}"' if height else 'style:use-optimal-row-height="true"'
    return (f'<style:style style:name="{name}" style:family="table-row">'
            f"<style:table-row-properties {size}/></style:style>")


def font_cell_style(name, family, size_pt, centred=True):
    """A cell style set in `family` at `size_pt`, centred so that the bars get white space around them."""
    align = ('<style:table-cell-properties style:vertical-align="middle"/>'
             '<style:paragraph-properties fo:text-align="center"/>') if centred else ""
    return (f'<style:style style:name="{name}" style:family="table-cell">{align}'
            f'<style:text-properties style:font-name={quoteattr(family)} fo:font-size="{size_pt}pt"/></style:style>')


def write(path, sheets, styles=(), font_families=()):
    faces = "".join(f"<style:font-face style:name={quoteattr(f)} svg:font-family={quoteattr(f)}/>"
                    for f in sorted(set(font_families)))
    body = [HEAD, f"<office:font-face-decls>{faces}</office:font-face-decls>",
            "<office:automatic-styles>", *styles, "</office:automatic-styles>",
            "<office:body><office:spreadsheet>", *(s.xml() for s in sheets),
            "</office:spreadsheet></office:body></office:document>\n"]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(body))
