#!/usr/bin/python3
"""Gallery visitors under assets/man/: bodies man_1..5 and woman_1..4, heads
man_head_N and woman_head_N, and for every head its changed face (the head's
name + "_1": eyes shut in a big smile). Bodies are 160 x 280 with the neck at
the top centre; heads are 128 x 128 with the chin at the bottom centre, so a
head placed directly on top of a body lines up whichever pair is chosen."""
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "man")
K = 4  # drawing scale
CLEAR = (0, 0, 0, 0)
INK = (60, 44, 40, 255)

SKIN = [(246, 214, 180), (236, 190, 150), (214, 160, 118), (250, 224, 196), (190, 134, 96)]
MEN = [  # shirt, trousers, shoes
    ((80, 140, 210), (60, 64, 80), (40, 40, 44)),
    ((220, 90, 80), (70, 90, 130), (90, 60, 40)),
    ((110, 180, 110), (150, 120, 90), (50, 40, 36)),
    ((240, 190, 70), (50, 60, 90), (30, 30, 30)),
    ((150, 110, 190), (90, 90, 96), (60, 44, 36)),
]
WOMEN = [  # dress, trim, shoes
    ((236, 120, 150), (250, 200, 214), (170, 60, 80)),
    ((90, 170, 200), (200, 236, 244), (50, 80, 120)),
    ((250, 190, 90), (255, 236, 190), (150, 90, 40)),
    ((140, 120, 210), (214, 206, 244), (70, 50, 110)),
]
MEN_HAIR = [(50, 36, 28), (20, 20, 24), (120, 80, 40), (90, 60, 40), (160, 150, 140)]
WOMEN_HAIR = [(70, 44, 30), (20, 20, 24), (180, 120, 60), (120, 50, 40)]


def rgba(c):
    return tuple(c) + (255,)


def scaled(d, box):
    return [v * K for v in box]


def man_body(shirt, trousers, shoes):
    im = Image.new("RGBA", (160 * K, 280 * K), CLEAR)
    d = ImageDraw.Draw(im)
    d.rounded_rectangle(scaled(d, [46, 150, 78, 262]), 10 * K, fill=rgba(trousers))
    d.rounded_rectangle(scaled(d, [82, 150, 114, 262]), 10 * K, fill=rgba(trousers))
    d.rounded_rectangle(scaled(d, [38, 254, 80, 274]), 8 * K, fill=rgba(shoes))
    d.rounded_rectangle(scaled(d, [80, 254, 122, 274]), 8 * K, fill=rgba(shoes))
    d.rounded_rectangle(scaled(d, [22, 20, 54, 140]), 14 * K, fill=rgba(shirt))
    d.rounded_rectangle(scaled(d, [106, 20, 138, 140]), 14 * K, fill=rgba(shirt))
    d.rounded_rectangle(scaled(d, [40, 0, 120, 160]), 22 * K, fill=rgba(shirt))
    d.polygon(scaled(d, [66, 0, 94, 0, 80, 22]), fill=rgba((250, 250, 246)))
    for y in (40, 70, 100):
        d.ellipse(scaled(d, [77, y, 83, y + 6]), fill=INK)
    return im.resize((160, 280), Image.LANCZOS)


def woman_body(dress, trim, shoes):
    im = Image.new("RGBA", (160 * K, 280 * K), CLEAR)
    d = ImageDraw.Draw(im)
    skin = rgba(SKIN[0])
    d.rounded_rectangle(scaled(d, [56, 180, 74, 262]), 8 * K, fill=skin)
    d.rounded_rectangle(scaled(d, [86, 180, 104, 262]), 8 * K, fill=skin)
    d.rounded_rectangle(scaled(d, [46, 254, 78, 274]), 8 * K, fill=rgba(shoes))
    d.rounded_rectangle(scaled(d, [82, 254, 114, 274]), 8 * K, fill=rgba(shoes))
    d.rounded_rectangle(scaled(d, [28, 20, 56, 120]), 12 * K, fill=rgba(dress))
    d.rounded_rectangle(scaled(d, [104, 20, 132, 120]), 12 * K, fill=rgba(dress))
    d.polygon(scaled(d, [48, 0, 112, 0, 140, 196, 20, 196]), fill=rgba(dress))
    d.rounded_rectangle(scaled(d, [46, 0, 114, 40]), 16 * K, fill=rgba(dress))
    d.rectangle(scaled(d, [22, 180, 138, 196]), fill=rgba(trim))
    d.rectangle(scaled(d, [44, 70, 116, 80]), fill=rgba(trim))
    return im.resize((160, 280), Image.LANCZOS)


def head(skin, hair, woman, style, happy):
    im = Image.new("RGBA", (128 * K, 128 * K), CLEAR)
    d = ImageDraw.Draw(im)
    if woman:  # long hair falls behind the face
        d.rounded_rectangle(scaled(d, [14, 20, 114, 124]), 30 * K, fill=rgba(hair))
    d.ellipse(scaled(d, [24, 20, 104, 124]), fill=rgba(skin))
    if woman:
        d.pieslice(scaled(d, [18, 10, 110, 90]), 180, 360, fill=rgba(hair))
        if style % 2:
            d.ellipse(scaled(d, [44, 0, 84, 30]), fill=rgba(hair))  # a bun
    else:
        d.pieslice(scaled(d, [20, 12, 108, 84]), 180, 360, fill=rgba(hair))
        if style % 2:
            d.polygon(scaled(d, [30, 46, 64, 30, 40, 60]), fill=rgba(hair))  # a quiff
    cheek = (240, 150, 140, 160)
    d.ellipse(scaled(d, [34, 86, 48, 96]), fill=cheek)
    d.ellipse(scaled(d, [80, 86, 94, 96]), fill=cheek)
    if happy:
        for x in (42, 74):
            d.arc(scaled(d, [x, 66, x + 14, 80]), 180, 360, fill=INK, width=3 * K)
        d.chord(scaled(d, [50, 88, 78, 112]), 0, 180, fill=rgba((200, 70, 70)))
    else:
        for x in (44, 76):
            d.ellipse(scaled(d, [x, 68, x + 9, 79]), fill=INK)
        d.arc(scaled(d, [52, 90, 76, 106]), 20, 160, fill=INK, width=3 * K)
    return im.resize((128, 128), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, colours in enumerate(MEN, 1):
        man_body(*colours).save(os.path.join(OUT, f"man_{i}.png"), optimize=True)
    for i, colours in enumerate(WOMEN, 1):
        woman_body(*colours).save(os.path.join(OUT, f"woman_{i}.png"), optimize=True)
    for kind, hairs, woman in (("man", MEN_HAIR, False), ("woman", WOMEN_HAIR, True)):
        for i, hair in enumerate(hairs, 1):
            skin = SKIN[(i * 2) % len(SKIN)]
            for happy, suffix in ((False, ""), (True, "_1")):
                head(skin, hair, woman, i, happy).save(
                    os.path.join(OUT, f"{kind}_head_{i}{suffix}.png"), optimize=True)


if __name__ == "__main__":
    main()
