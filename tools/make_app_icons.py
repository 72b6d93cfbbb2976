#!/usr/bin/python3
"""The desktop icon of the installed game, packaging/icons/<size>.png: the logo's heart of
cells centred on a rounded tile of the game's background colour, drawn at 1024 px and
reduced, so every size is sharp-edged and the heart stays readable on light and dark docks."""
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGO = os.path.join(ROOT, "assets", "ui", "logo.png")
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = (32, 48, 64, 128, 256, 512)
BIG = 1024
BACKGROUND = (255, 246, 238, 255)  # the home screen's background
MARGIN = 0.06                      # of the icon: the freedesktop grid leaves a little air
CORNER = 0.22                      # tile corner radius, of the tile
LOGO_SHARE = 0.74                  # the heart's width, of the tile


def tile():
    icon = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    inset = round(BIG * MARGIN)
    side = BIG - 2 * inset
    ImageDraw.Draw(icon).rounded_rectangle(
        [inset, inset, inset + side - 1, inset + side - 1], radius=round(side * CORNER), fill=BACKGROUND)
    logo = Image.open(LOGO).convert("RGBA")
    width = round(side * LOGO_SHARE)
    height = round(logo.height * width / logo.width)
    logo = logo.resize((width, height), Image.LANCZOS)
    icon.alpha_composite(logo, ((BIG - width) // 2, (BIG - height) // 2))
    return icon


def main():
    os.makedirs(OUT, exist_ok=True)
    big = tile()
    for size in SIZES:
        big.resize((size, size), Image.LANCZOS).save(os.path.join(OUT, f"{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
