"""Reads an exported file back with readers of its own kind and prints what it holds as JSON.

read_back.py xlsx PATH: every sheet (openpyxl): names, frozen cell, auto-filter, column widths,
page margins, and each cell's value, type, number format, fill and font colour; the workbook's
title, author and creation time; the first sheet's number cells as the exact decimals of its XML.
read_back.py edit PATH CELL=VALUE...: changes cells of the first sheet with openpyxl and saves it.
read_back.py csv PATH: the rows (Python's csv module, in the file's separator), the separator, the
line ends and whether a byte-order mark leads the file.
"""
import csv
import datetime
import decimal
import json
import sys
import xml.etree.ElementTree as ElementTree
import zipfile


def colour(c):
    if c is None or c.type != "rgb" or not isinstance(c.rgb, str):
        return None
    return c.rgb[-6:].upper()


def cell_of(cell):
    value = cell.value
    kind = "empty" if value is None else type(value).__name__
    if isinstance(value, (datetime.datetime, datetime.date)):
        value = value.isoformat()
        kind = "date"
    fill = None
    if cell.fill is not None and cell.fill.fill_type == "solid":
        fill = colour(cell.fill.fgColor)
    return {"v": value, "t": kind, "fmt": cell.number_format, "fill": fill,
            "font": colour(cell.font.color) if cell.font is not None else None,
            "bold": bool(cell.font.b) if cell.font is not None else False,
            "align": cell.alignment.horizontal if cell.alignment is not None else None}


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
        m = sheet.page_margins
        margins = {"left": m.left, "right": m.right, "top": m.top, "bottom": m.bottom,
                   "header": m.header, "footer": m.footer}
        sheets.append({"name": sheet.title, "freeze": sheet.freeze_panes, "filter": sheet.auto_filter.ref,
                       "widths": widths, "margins": margins, "rows": [[cell_of(c) for c in row] for row in sheet.iter_rows()]})
    props = book.properties
    return {"sheets": sheets, "exact": exact_numbers(path), "title": props.title, "creator": props.creator,
            "created": props.created.isoformat() if props.created else None}


def exact_numbers(path):
    """The first sheet's number cells as the decimals their XML holds (openpyxl reads doubles)."""
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    with zipfile.ZipFile(path) as package:
        root = ElementTree.fromstring(package.read("xl/worksheets/sheet1.xml"))
    numbers = {}
    for c in root.iter("{%s}c" % ns["m"]):
        v = c.find("m:v", ns)
        if c.get("t", "n") == "n" and v is not None:
            numbers[c.get("r")] = str(decimal.Decimal(v.text))
    return numbers


def edit_xlsx(path, changes):
    """Sets cells of the first sheet as a user does in a spreadsheet: CELL=NUMBER or CELL='TEXT."""
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    for change in changes:
        cell, value = change.split("=", 1)
        sheet[cell] = value[1:] if value.startswith("'") else float(value)
    book.save(path)
    return {"changed": len(changes)}


def read_csv(path):
    with open(path, "rb") as raw:
        data = raw.read()
    # The file's convention, as a spreadsheet tells it: ';' between fields (with decimal commas)
    # or ','. Told by the first line.
    first = data.split(b"\r\n", 1)[0]
    delimiter = ";" if first.count(b";") > first.count(b",") else ","
    with open(path, newline="", encoding="utf-8") as text:
        rows = list(csv.reader(text, delimiter=delimiter))
    return {"rows": rows, "bom": data.startswith(b"\xef\xbb\xbf"), "crlf": data.count(b"\r\n"),
            "bare_lf": data.count(b"\n") - data.count(b"\r\n"), "delimiter": delimiter}


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "edit":
        result = edit_xlsx(path, sys.argv[3:])
    else:
        result = read_xlsx(path) if kind == "xlsx" else read_csv(path)
    json.dump(result, sys.stdout, ensure_ascii=False)
