#!/usr/bin/python3
"""Draws every catalogue picture, enlarged with hard pixel edges on a light
checker (so transparency shows), labelled with its id, name, size and colour
count. Usage: tools/contact_sheet.py [OUT.png] [CATEGORY_FOLDER...]"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import ASSETS, read_catalogue  # noqa: E402

CELL = 192
LABEL = 34
COLUMNS = 8
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def checker(size):
    y, x = np.mgrid[0:size, 0:size]
    c = np.where(((x // 8 + y // 8) % 2) == 0, 235, 205).astype(np.uint8)
    return Image.fromarray(np.stack([c, c, c], axis=-1), "RGB")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/contact_sheet.png"
    only = set(sys.argv[2:])
    _, pictures = read_catalogue()
    pictures = [p for p in pictures if not only or p["folder"] in only]
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * CELL, rows * (CELL + LABEL)), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 15)
    for i, p in enumerate(pictures):
        x0 = (i % COLUMNS) * CELL
        y0 = (i // COLUMNS) * (CELL + LABEL)
        path = os.path.join(ASSETS, "Textures", p["folder"], p["name"] + ".png")
        if not os.path.exists(path):
            draw.text((x0 + 8, y0 + 8), "missing " + p["name"], fill="red", font=font)
            continue
        img = Image.open(path).convert("RGBA")
        scale = (CELL - 8) // max(img.size)
        big = img.resize((img.width * scale, img.height * scale), Image.NEAREST)
        tile = checker(CELL - 8)
        tile.paste(big, ((tile.width - big.width) // 2,
                         (tile.height - big.height) // 2), big)
        sheet.paste(tile, (x0 + 4, y0 + 4))
        colours = len(np.unique(np.asarray(img)[np.asarray(img)[..., 3] == 255][:, :3], axis=0))
        draw.text((x0 + 4, y0 + CELL - 2),
                  f"{p['id']} {p['name']}", fill="black", font=font)
        draw.text((x0 + 4, y0 + CELL + 15),
                  f"{img.width}x{img.height} {colours}色 L{p['level']} i{p['ilock']}",
                  fill=(90, 90, 90), font=font)
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main()
