#!/usr/bin/python3
"""The installed page's icons, drawn from the game's logo on its background colour.

  AppIcons.py LOGO BACKGROUND OUTPUT_FOLDER     (BACKGROUND as #RRGGBB)

icon-192.png and icon-512.png show the logo on a rounded square; icon-maskable-512.png
fills the whole square and keeps the logo inside the middle 80%, the part a launcher's mask
always shows.
"""
import os
import sys

from PIL import Image, ImageDraw


def logo_in(logo, side, share):
    """The logo scaled to fit `share` of a square of `side`, centred on a clear square."""
    fit = side * share / max(logo.size)
    scaled = logo.resize((max(1, round(logo.width * fit)), max(1, round(logo.height * fit))), Image.LANCZOS)
    layer = Image.new('RGBA', (side, side), (0, 0, 0, 0))
    layer.alpha_composite(scaled, ((side - scaled.width) // 2, (side - scaled.height) // 2))
    return layer


def icon(logo, side, colour, maskable):
    square = Image.new('RGBA', (side, side), (0, 0, 0, 0))
    if maskable:
        square.paste(colour + (255,), (0, 0, side, side))
    else:
        ImageDraw.Draw(square).rounded_rectangle((0, 0, side - 1, side - 1), radius=side // 5, fill=colour + (255,))
    # (the middle 80% is the maskable safe zone; the logo keeps a margin inside it)
    square.alpha_composite(logo_in(logo, side, 0.62 if maskable else 0.8))
    return square


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    logo_file, background, folder = arguments
    colour = tuple(int(background.lstrip('#')[i:i + 2], 16) for i in (0, 2, 4))
    logo = Image.open(logo_file).convert('RGBA')
    os.makedirs(folder, exist_ok=True)
    for name, side, maskable in [('icon-192.png', 192, False), ('icon-512.png', 512, False),
                                 ('icon-maskable-512.png', 512, True)]:
        icon(logo, side, colour, maskable).save(os.path.join(folder, name), optimize=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
