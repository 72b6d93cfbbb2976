"""Writes a content table: one element per row named after the table, one
attribute per field, in the field order the game declares."""
import os
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIG = os.path.join(ROOT, "assets", "Config")


def write(table, rows):
    os.makedirs(CONFIG, exist_ok=True)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>"]
    for row in rows:
        attrs = " ".join(f"{k}={quoteattr(str(v))}" for k, v in row.items())
        lines.append(f"  <{table} {attrs}/>")
    lines.append("</root>")
    with open(os.path.join(CONFIG, table + ".xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
