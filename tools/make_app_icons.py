#!/usr/bin/python3
"""The game's app icons, all drawn the same way: the logo's heart of cells centred on a tile
of the game's background colour.

  make_app_icons.py                           the installed game's desktop icons,
                                              packaging/icons/<size>.png (tools/build_content)
  make_app_icons.py web LOGO BACKGROUND DIR   the browser page's icon-192.png, icon-512.png and
                                              icon-maskable-512.png (web/pack.mjs, at each build;
                                              BACKGROUND as #RRGGBB)

Desktop icons are drawn once at 1024 px and reduced, so every size is sharp-edged and the heart
stays readable on light and dark docks. The page's icons show the logo on a rounded square; the
maskable one fills the whole square and keeps the logo inside the middle 80%, the part a
launcher's mask always shows.
"""
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGO = os.path.join(ROOT, "assets", "ui", "logo.png")
DESKTOP_OUT = os.path.join(ROOT, "packaging", "icons")
DESKTOP_SIZES = (32, 48, 64, 128, 256, 512)
DESKTOP_BIG = 1024
DESKTOP_BACKGROUND = (255, 246, 238)  # the home screen's background
DESKTOP_MARGIN = 0.06                 # of the icon: the freedesktop grid leaves a little air
DESKTOP_CORNER = 0.22                 # tile corner radius, of the tile
DESKTOP_LOGO_SHARE = 0.74             # the heart's width, of the tile
WEB_ICONS = (("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True))


def icon(logo, side, colour, share, inset=0, corner=None):
    """A square of `side` px: a tile of `colour` inset by `inset` px on each side (the whole
    square, square-cornered, when `corner` is None; else rounded by `corner` px), and the logo
    centred on it, fitted by its longer edge to `share` of the tile."""
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    fill = colour + (255,)
    if corner is None:
        square.paste(fill, (0, 0, side, side))
    else:
        ImageDraw.Draw(square).rounded_rectangle(
            [inset, inset, side - inset - 1, side - inset - 1], radius=corner, fill=fill)
    fit = (side - 2 * inset) * share / max(logo.size)
    scaled = logo.resize((max(1, round(logo.width * fit)), max(1, round(logo.height * fit))), Image.LANCZOS)
    square.alpha_composite(scaled, ((side - scaled.width) // 2, (side - scaled.height) // 2))
    return square


def desktop_icons(logo):
    os.makedirs(DESKTOP_OUT, exist_ok=True)
    inset = round(DESKTOP_BIG * DESKTOP_MARGIN)
    corner = round((DESKTOP_BIG - 2 * inset) * DESKTOP_CORNER)
    big = icon(logo, DESKTOP_BIG, DESKTOP_BACKGROUND, DESKTOP_LOGO_SHARE, inset, corner)
    for size in DESKTOP_SIZES:
        big.resize((size, size), Image.LANCZOS).save(os.path.join(DESKTOP_OUT, f"{size}.png"), optimize=True)


def web_icons(logo, colour, folder):
    os.makedirs(folder, exist_ok=True)
    for name, side, maskable in WEB_ICONS:
        # (the middle 80% is the maskable safe zone; the logo keeps a margin inside it)
        drawn = icon(logo, side, colour, 0.62) if maskable else icon(logo, side, colour, 0.8, corner=side // 5)
        drawn.save(os.path.join(folder, name), optimize=True)


def main(arguments):
    if not arguments:
        desktop_icons(Image.open(LOGO).convert("RGBA"))
        return 0
    if len(arguments) != 4 or arguments[0] != "web":
        print(__doc__, file=sys.stderr)
        return 2
    _, logo_file, background, folder = arguments
    colour = tuple(int(background.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    web_icons(Image.open(logo_file).convert("RGBA"), colour, folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
