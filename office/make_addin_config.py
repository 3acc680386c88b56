#!/usr/bin/env python3
"""Writes CalcAddIns.xcu, the function descriptions Calc reads for the add-in, from the tables of
orvane_calc.py (read as literals, so that the names and texts are written in one place only).

Usage: make_addin_config.py orvane_calc.py CalcAddIns.xcu
"""
import ast
import sys
from xml.sax.saxutils import escape, quoteattr


def literals(path):
    tree = ast.parse(open(path, encoding="utf-8").read(), path)
    found = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            try:
                found[node.targets[0].id] = ast.literal_eval(node.value)
            except ValueError:
                pass
    return found


def text_prop(name, value):
    return f'<prop oor:name="{name}"><value xml:lang="en-US">{escape(value)}</value></prop>'


def main(source, target):
    tables = literals(source)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<oor:component-data xmlns:oor="http://openoffice.org/2001/registry"'
        ' xmlns:xs="http://www.w3.org/2001/XMLSchema" oor:name="CalcAddIns" oor:package="org.openoffice.Office">',
        ' <node oor:name="AddInInfo">',
        f'  <node oor:name={quoteattr(tables["IMPLEMENTATION_NAME"])} oor:op="replace">',
        '   <node oor:name="AddInFunctions">',
    ]
    for name, (shown, arguments, description) in tables["FUNCTIONS"].items():
        lines += [
            f"    <node oor:name={quoteattr(name)} oor:op=\"replace\">",
            "     " + text_prop("DisplayName", shown),
            "     " + text_prop("Description", description),
            f'     <prop oor:name="Category"><value>{escape(tables["CATEGORY"])}</value></prop>',
            "     <node oor:name=\"Parameters\">",
        ]
        for argument, argument_description in tables["ARGUMENTS"][arguments]:
            lines += [
                f"      <node oor:name={quoteattr(argument)} oor:op=\"replace\">",
                "       " + text_prop("DisplayName", argument),
                "       " + text_prop("Description", argument_description),
                "      </node>",
            ]
        lines += ["     </node>", "    </node>"]
    lines += ["   </node>", "  </node>", " </node>", "</oor:component-data>", ""]
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
