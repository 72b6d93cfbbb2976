#!/usr/bin/python3
"""Lays out the famous-painting grids in content/paintings/ from simple shapes.

This is a drafting aid, not part of the build: it drew the first version of each
grid (shapes at 8x, then the most common colour of every 8 x 8 block), and the
committed grids are the source from then on. Running it again overwrites any
hand edits made to the grids. Usage: tools/sketch_paintings.py [NAME...]
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixelart  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "paintings")
S = 8  # drawing scale


class Sketch:
    def __init__(self, size, palette, background):
        self.size = size
        self.palette = palette  # char -> (hex, description)
        self.rgb = {ch: tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
                    for ch, (h, _) in palette.items()}
        self.im = Image.new("RGB", (size * S, size * S), self.rgb[background])
        self.d = ImageDraw.Draw(self.im)

    def c(self, ch):
        return self.rgb[ch]

    def poly(self, ch, pts):
        self.d.polygon([(x * S, y * S) for x, y in pts], fill=self.c(ch))

    def rect(self, ch, x0, y0, x1, y1):
        self.d.rectangle([x0 * S, y0 * S, x1 * S - 1, y1 * S - 1], fill=self.c(ch))

    def ellipse(self, ch, cx, cy, rx, ry):
        self.d.ellipse([(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S],
                       fill=self.c(ch))

    def line(self, ch, pts, width):
        self.d.line([(x * S, y * S) for x, y in pts], fill=self.c(ch),
                    width=int(width * S), joint="curve")

    def spiral(self, ch, cx, cy, r0, r1, turns, width, phase=0.0):
        pts = []
        n = int(60 * turns)
        for i in range(n + 1):
            t = i / n
            a = phase + t * turns * 2 * math.pi
            r = r0 + (r1 - r0) * t
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.line(ch, pts, width)

    def wave_band(self, ch, y, amp, period, width, phase=0.0, x0=0, x1=None):
        x1 = self.size if x1 is None else x1
        pts = [(x0 + i * 0.25, y + amp * math.sin((x0 + i * 0.25) / period * 2 * math.pi + phase))
               for i in range(int((x1 - x0) * 4) + 1)]
        self.line(ch, pts, width)

    def grid(self):
        a = np.asarray(self.im).reshape(self.size, S, self.size, S, 3)
        chars = list(self.rgb)
        cols = np.array([self.rgb[ch] for ch in chars])
        rows = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                block = a[y, :, x, :, :].reshape(-1, 3)
                idx = np.argmin(((block[:, None, :].astype(int) - cols[None]) ** 2).sum(-1), axis=1)
                row.append(np.bincount(idx, minlength=len(chars)).argmax())
            rows.append(row)
        g = pixelart.clean(np.array(rows), cols)
        return ["".join(chars[i] for i in r) for r in g]

    def save(self, name, title):
        rows = self.grid()
        lines = [f"# {title}", "# Hand-made pixel grid; top row is the top of the picture.", ""]
        for ch, (h, desc) in self.palette.items():
            lines.append(f"palette {ch} {h} {desc}")
        lines += ["", "grid"] + rows
        with open(os.path.join(OUT, name + ".txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def starry_night():
    p = {"n": ("14285A", "night sky"), "b": ("2E5AA8", "blue swirl"),
         "c": ("7FA8D8", "light swirl"), "w": ("E6EBC8", "star glow"),
         "y": ("F2CC3C", "star yellow"), "o": ("E08A2A", "moon halo"),
         "k": ("1E2A1E", "cypress dark"), "g": ("4A6A3A", "cypress light"),
         "h": ("36507E", "hills"), "v": ("5A5A6E", "village")}
    s = Sketch(48, p, "n")
    for y, ph in ((6, 0.0), (14, 1.3), (22, 2.4)):
        s.wave_band("b", y, 1.6, 18, 3.2, ph)
    s.spiral("c", 22, 17, 0.5, 7.0, 1.6, 1.6)
    s.spiral("b", 22, 17, 0.3, 3.5, 1.2, 1.2, 2.0)
    s.wave_band("c", 10, 1.2, 16, 1.2, 0.7, 4, 44)
    s.spiral("c", 33, 23, 0.5, 4.0, 1.2, 1.3, 1.0)
    for cx, cy, r in ((8, 6, 2.2), (17, 4, 1.8), (30, 8, 2.0), (45, 16, 1.8), (6, 17, 1.5),
                      (36, 15, 1.6), (14, 27, 1.4)):
        s.ellipse("w", cx, cy, r + 1.2, r + 1.2)
        s.ellipse("y", cx, cy, r, r)
    s.ellipse("o", 41, 6, 5.5, 5.5)
    s.ellipse("y", 41, 6, 4.0, 4.0)
    s.ellipse("o", 43, 5, 3.0, 3.2)
    s.poly("h", [(0, 36), (10, 31), (20, 33), (32, 29), (48, 32), (48, 48), (0, 48)])
    s.poly("n", [(0, 41), (14, 38), (30, 39), (48, 37), (48, 48), (0, 48)])
    for x, y, w in ((18, 38, 4), (24, 39, 5), (31, 37, 4), (37, 38, 5), (43, 37, 4)):
        s.rect("v", x, y, x + w, y + 3)
        s.rect("y", x + 1, y + 1, x + 2, y + 2)
    s.poly("v", [(28, 37), (29, 29), (30, 37)])
    s.poly("k", [(5, 48), (6, 30), (8, 18), (9, 8), (11, 20), (14, 32), (16, 48)])
    s.line("g", [(9, 12), (10, 24), (12, 36), (13, 46)], 1.2)
    s.line("g", [(8, 22), (7, 34), (8, 46)], 1.0)
    s.save("starry_night", "After Vincent van Gogh, The Starry Night (1889), public domain")


def mona_lisa():
    p = {"s": ("9CA878", "hazy sky"), "l": ("6E7A48", "landscape"),
         "r": ("B89A5A", "road"), "h": ("2A1E12", "hair"),
         "f": ("E0B878", "skin"), "d": ("B0804A", "skin shade"),
         "m": ("A05A3C", "lips"),
         "k": ("58502A", "dress"), "v": ("7A5A24", "sleeve")}
    s = Sketch(48, p, "s")
    s.poly("l", [(0, 18), (8, 14), (14, 20), (0, 30)])
    s.poly("l", [(34, 16), (42, 12), (48, 16), (48, 30), (36, 26)])
    s.line("r", [(3, 26), (8, 22), (6, 19)], 1.2)
    s.line("r", [(40, 24), (44, 20), (47, 21)], 1.2)
    s.poly("l", [(0, 30), (48, 28), (48, 48), (0, 48)])
    s.poly("k", [(6, 48), (10, 34), (16, 29), (24, 28), (32, 29), (38, 34), (42, 48)])
    s.poly("h", [(13, 30), (14, 10), (18, 4), (24, 2), (30, 4), (34, 10), (35, 30), (31, 32),
                 (29, 12), (24, 9), (19, 12), (17, 32)])
    s.ellipse("f", 24, 17, 6.2, 8.5)
    s.poly("f", [(20, 24), (28, 24), (30, 34), (24, 37), (18, 34)])
    s.poly("d", [(17.8, 12), (19, 12), (19, 24), (21, 27), (18.6, 25)])
    s.ellipse("h", 21, 15.4, 1.3, 0.7)
    s.ellipse("h", 27, 15.4, 1.3, 0.7)
    s.line("d", [(24.2, 16), (24.2, 20)], 1.0)
    s.line("m", [(21.5, 22.4), (24, 23.2), (26.8, 22.4)], 1.1)
    s.poly("v", [(10, 48), (12, 40), (20, 40), (24, 44), (32, 40), (38, 40), (40, 48)])
    s.ellipse("f", 20, 42, 4.5, 2.2)
    s.ellipse("f", 28, 43, 4.5, 2.2)
    s.line("d", [(17, 42), (22, 43)], 0.6)
    s.save("mona_lisa", "After Leonardo da Vinci, Mona Lisa (c. 1503-1519), public domain")


def great_wave():
    p = {"s": ("EBDDBE", "sky"), "g": ("B9A88A", "clouds"),
         "p": ("1E3C6E", "deep wave"), "b": ("46789E", "wave"),
         "c": ("96BED2", "light water"), "w": ("FAFAF6", "foam"),
         "m": ("7A8AA0", "mount Fuji"), "t": ("C8A064", "boats")}
    s = Sketch(48, p, "s")
    s.poly("g", [(0, 10), (12, 8), (20, 11), (10, 13), (0, 13)])
    s.poly("m", [(26, 36), (32, 28), (38, 36)])
    s.poly("w", [(30, 30.7), (32, 28), (34, 30.7), (33, 30), (32, 31), (31, 30)])
    s.poly("c", [(0, 40), (10, 36), (22, 37), (34, 34), (48, 36), (48, 48), (0, 48)])
    # the great wave: a curling claw from the left
    s.poly("p", [(0, 46), (2, 30), (6, 18), (14, 9), (24, 6), (32, 8), (36, 12), (33, 14),
                 (28, 12), (24, 14), (22, 20), (24, 26), (20, 32), (14, 40), (8, 46)])
    s.poly("b", [(4, 44), (6, 32), (10, 22), (16, 14), (24, 10), (30, 10), (26, 13),
                 (20, 18), (18, 26), (14, 34), (10, 44)])
    s.spiral("p", 28, 16, 1.0, 4.5, 0.9, 1.6, 3.6)
    for i in range(9):
        a = math.pi * (1.05 + i * 0.11)
        x, y = 26 + 10 * math.cos(a), 16 + 10 * math.sin(a)
        s.ellipse("w", x, y - 1, 1.6, 1.6)
    for x in range(12, 36, 3):
        s.ellipse("w", x + 1.5, 8 + abs(x - 24) * 0.12, 1.2, 1.2)
    s.line("w", [(16, 14), (22, 10), (30, 9), (35, 11)], 1.2)
    s.poly("p", [(28, 48), (36, 36), (44, 34), (48, 36), (48, 48)])
    s.line("w", [(36, 36), (42, 34), (46, 35)], 1.1)
    s.line("t", [(18, 40), (30, 38)], 1.4)
    s.line("t", [(34, 44), (46, 41)], 1.4)
    s.line("b", [(0, 47), (48, 47)], 1.0)
    s.save("great_wave", "After Katsushika Hokusai, The Great Wave off Kanagawa (c. 1831), public domain")


def sunflowers():
    p = {"b": ("E8CC6A", "background"), "t": ("B07A2E", "table"),
         "v": ("E0B04E", "vase"), "o": ("F0A020", "petals"),
         "y": ("F6DC40", "bright petals"), "c": ("7A4A1E", "seed heads"),
         "g": ("6E8A3A", "stems and leaves"), "n": ("3A5A8A", "vase band")}
    s = Sketch(40, p, "b")
    s.rect("t", 0, 31, 40, 40)
    s.poly("v", [(13, 40), (12, 30), (14, 25), (26, 25), (28, 30), (27, 40)])
    s.rect("n", 12, 31, 28, 33)
    for pts in (((20, 25), (12, 14)), ((20, 25), (22, 10)), ((20, 25), (30, 16)),
                ((20, 25), (8, 23)), ((20, 25), (33, 25))):
        s.line("g", pts, 1.1)
    s.poly("g", [(9, 19), (13, 18), (11, 21)])
    s.poly("g", [(29, 20), (33, 19), (31, 22)])
    for cx, cy, r, tone in ((12, 12, 5, "o"), (23, 8, 5, "y"), (31, 15, 5, "o"),
                            (7, 23, 4, "y"), (33, 25, 4, "y"), (19, 18, 4, "o")):
        for k in range(10):
            a = k / 10 * 2 * math.pi
            s.ellipse(tone, cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a), r * 0.38, r * 0.38)
        s.ellipse("c", cx, cy, r * 0.5, r * 0.5)
    s.save("sunflowers", "After Vincent van Gogh, Sunflowers (1888), public domain")


def scream():
    p = {"r": ("D8502A", "red sky"), "o": ("F09A3A", "orange sky"),
         "y": ("F0C860", "yellow sky"), "b": ("2E4E8A", "fjord"),
         "l": ("5A7AB4", "fjord light"), "g": ("5A6A3A", "shore"),
         "w": ("8A5A32", "bridge"), "k": ("2A2A2E", "coat"),
         "f": ("E4D6A6", "face")}
    s = Sketch(40, p, "r")
    for y, tone, ph in ((3, "o", 0.0), (8, "y", 1.0), (12, "o", 2.2), (16, "r", 0.4)):
        s.wave_band(tone, y, 1.5, 16, 2.6, ph)
    s.poly("b", [(14, 18), (26, 17), (40, 19), (40, 30), (22, 27), (16, 22)])
    s.spiral("l", 28, 23, 0.5, 4.5, 1.0, 1.2)
    s.poly("g", [(12, 19), (18, 22), (22, 28), (40, 30), (40, 33), (20, 32), (10, 24)])
    s.poly("w", [(0, 25), (12, 19), (40, 36), (40, 40), (0, 40)])
    s.line("y", [(0, 28), (14, 21), (40, 37)], 0.8)
    s.poly("k", [(7, 40), (9, 32), (12, 27), (15, 26), (18, 29), (19, 34), (17, 40)])
    s.ellipse("f", 13.5, 21, 3.2, 4.6)
    s.ellipse("k", 12.3, 20, 0.7, 1.0)
    s.ellipse("k", 14.7, 20, 0.7, 1.0)
    s.ellipse("k", 13.5, 24, 0.7, 1.2)
    s.poly("f", [(9, 20), (10.5, 18), (11, 24), (10, 28)])
    s.poly("f", [(18, 20), (16.5, 18), (16, 24), (17, 28)])
    s.line("k", [(30, 27), (30, 34)], 1.2)
    s.line("k", [(34, 28), (34, 36)], 1.2)
    s.save("scream", "After Edvard Munch, The Scream (1893), public domain")


def pearl_earring():
    p = {"k": ("1C1E1E", "background"), "u": ("3C64A8", "turban blue"),
         "l": ("7898C8", "turban light"), "y": ("E0B450", "yellow cloth"),
         "f": ("EAC8A0", "skin"), "d": ("B48C64", "skin shade"),
         "m": ("B43C32", "lips"), "j": ("8A6A3C", "jacket"),
         "w": ("F4F2E6", "pearl and collar"), "e": ("463222", "eyes")}
    s = Sketch(40, p, "k")
    s.poly("j", [(6, 40), (10, 32), (18, 30), (30, 33), (34, 40)])
    s.poly("w", [(14, 32), (20, 30), (26, 33), (22, 35)])
    s.ellipse("f", 20, 21, 7.5, 9.5)
    s.poly("f", [(16, 28), (23, 28), (22, 32), (17, 32)])
    s.ellipse("d", 13.8, 22, 1.8, 6)
    s.poly("u", [(11, 16), (12, 9), (18, 6), (26, 7), (30, 12), (29, 16), (22, 13), (16, 14)])
    s.ellipse("l", 21, 9, 5, 2.5)
    s.poly("y", [(26, 8), (31, 6), (34, 10), (33, 22), (29, 28), (28, 16)])
    s.ellipse("u", 26.5, 11, 3, 3)
    s.ellipse("e", 17.5, 19, 1.3, 1.0)
    s.ellipse("e", 24.0, 19, 1.3, 1.0)
    s.line("d", [(21, 20), (20.2, 24), (21.5, 24.5)], 0.7)
    s.ellipse("m", 21, 27, 1.8, 0.9)
    s.ellipse("w", 13.3, 27.5, 1.1, 1.3)
    s.save("pearl_earring", "After Johannes Vermeer, Girl with a Pearl Earring (c. 1665), public domain")


def water_lilies():
    p = {"d": ("1E4E5E", "deep water"), "b": ("3C7A8E", "water"),
         "c": ("7AAEB4", "reflection"), "v": ("8A7AB4", "violet reflection"),
         "g": ("3E7A3A", "lily pad"), "h": ("7AAA4A", "pad light"),
         "p": ("E68CA0", "flower pink"), "w": ("FAF0EC", "flower pale"),
         "y": ("F0C850", "flower heart"), "k": ("22382A", "willow shadow")}
    s = Sketch(64, p, "b")
    for y in range(2, 64, 6):
        s.wave_band("d" if (y // 6) % 2 else "c", y, 0.8, 20, 1.4, y * 0.7)
    s.poly("v", [(40, 0), (64, 0), (64, 18), (52, 14), (44, 8)])
    s.poly("k", [(0, 0), (14, 0), (10, 20), (6, 34), (0, 40)])
    s.line("k", [(18, 0), (16, 14), (15, 24)], 1.5)
    pads = ((20, 14, 7, 3.4), (44, 24, 8, 3.8), (14, 34, 9, 4.0), (36, 42, 10, 4.4),
            (54, 50, 8, 3.8), (22, 54, 11, 4.6), (50, 8, 6, 3.0), (6, 52, 6, 3.4))
    for cx, cy, rx, ry in pads:
        s.ellipse("g", cx, cy, rx, ry)
        s.ellipse("h", cx - rx * 0.3, cy - ry * 0.3, rx * 0.5, ry * 0.4)
        s.poly("b", [(cx, cy), (cx + rx, cy - ry * 0.3), (cx + rx, cy + ry * 0.2)])
    for cx, cy, tone in ((22, 13, "p"), (42, 23, "w"), (16, 33, "p"), (38, 41, "w"),
                         (24, 53, "p"), (55, 49, "p"), (8, 51, "w")):
        s.ellipse(tone, cx, cy, 2.6, 1.6)
        s.poly(tone, [(cx - 2.2, cy), (cx - 1.2, cy - 3), (cx, cy - 1), (cx + 1.2, cy - 3), (cx + 2.2, cy)])
        s.ellipse("y", cx, cy - 0.4, 0.8, 0.6)
    s.save("water_lilies", "After Claude Monet, Water Lilies (1906), public domain")


def wheatfield_crows():
    p = {"n": ("1E3270", "stormy sky"), "b": ("3E64AA", "sky"),
         "c": ("8AB0D8", "cloud"), "y": ("E8C040", "wheat"),
         "o": ("C8902A", "wheat shade"), "r": ("A0482A", "path"),
         "g": ("4E8A3E", "grass"), "k": ("141414", "crows")}
    s = Sketch(32, p, "n")
    s.wave_band("b", 6, 1.2, 12, 2.6, 0.5)
    s.wave_band("b", 11, 1.0, 10, 2.0, 2.0)
    s.ellipse("c", 9, 8, 3.5, 1.5)
    s.ellipse("c", 24, 4, 3.0, 1.3)
    s.poly("y", [(0, 15), (10, 14), (20, 15), (32, 14), (32, 32), (0, 32)])
    for x in range(0, 32, 3):
        s.line("o", [(x, 32), (x + 2, 18)], 0.8)
    s.poly("r", [(12, 32), (15, 20), (17, 20), (22, 32)])
    s.poly("g", [(12, 32), (10, 30), (14.5, 20), (15, 20)])
    s.poly("g", [(22, 32), (24, 30), (17.5, 20), (17, 20)])
    s.poly("r", [(0, 24), (15, 21), (15, 22.2), (0, 26)])
    s.poly("g", [(0, 26), (15, 22.2), (15, 23), (0, 28)])
    for cx, cy, w in ((6, 12, 2.2), (12, 9, 2.0), (21, 12, 2.4), (27, 8, 1.8),
                      (4, 5, 1.6), (17, 5, 1.6)):
        s.line("k", [(cx - w, cy - 1.6), (cx, cy), (cx + w, cy - 1.6)], 1.1)
    s.save("wheatfield_crows", "After Vincent van Gogh, Wheatfield with Crows (1890), public domain")


def red_fuji():
    p = {"s": ("2E5AA8", "sky"), "l": ("6E96CE", "sky light"),
         "c": ("EEF0E4", "clouds and snow"), "r": ("B43C2A", "mountain"),
         "d": ("7A2A22", "mountain shade"), "o": ("D87A46", "lower slope"),
         "g": ("2E5A36", "forest"), "h": ("5A8A4A", "forest light")}
    s = Sketch(64, p, "s")
    s.rect("l", 0, 14, 64, 40)
    for y in range(16, 36, 4):
        s.wave_band("c", y, 0.6, 9, 1.1, y * 1.7, 0 if y % 8 else 6, 64 if y % 8 else 58)
    s.poly("r", [(-4, 64), (12, 46), (26, 24), (30, 20), (36, 21), (44, 30), (58, 46), (70, 64)])
    s.poly("o", [(-4, 64), (10, 50), (30, 44), (54, 46), (70, 64)])
    s.poly("d", [(30, 20), (36, 21), (44, 30), (40, 34), (36, 26)])
    s.poly("c", [(26, 24), (30, 20), (36, 21), (40, 25), (38, 27), (36, 24), (34, 28),
                 (32, 23), (30, 29), (28, 25)])
    s.line("c", [(28, 25), (26, 31)], 0.8)
    s.line("c", [(38, 27), (40, 32)], 0.8)
    s.poly("g", [(0, 56), (14, 52), (30, 55), (46, 52), (64, 56), (64, 64), (0, 64)])
    for x in range(2, 64, 5):
        s.ellipse("h", x, 55 + (x % 3), 1.6, 1.4)
    s.save("red_fuji", "After Katsushika Hokusai, Fine Wind, Clear Morning (c. 1831), public domain")


def almond_blossom():
    p = {"s": ("4E9AA8", "sky"), "l": ("8CC4C4", "sky light"),
         "k": ("3A2A22", "branch"), "r": ("7A5A3A", "branch light"),
         "w": ("F6F2E4", "blossom"), "p": ("E8B4B8", "blossom pink"),
         "y": ("D8C06A", "blossom heart"), "g": ("6E9A5A", "buds")}
    s = Sketch(48, p, "s")
    for cx, cy, rx, ry in ((10, 8, 9, 4), (38, 16, 10, 5), (16, 38, 12, 5), (40, 42, 8, 4)):
        s.ellipse("l", cx, cy, rx, ry)
    s.line("k", [(0, 46), (8, 40), (16, 33), (22, 26), (30, 18), (40, 10), (48, 6)], 2.6)
    s.line("r", [(2, 44), (9, 38), (16, 32)], 1.0)
    for pts in (((16, 33), (10, 22), (4, 14)), ((22, 26), (28, 32), (38, 34), (46, 30)),
                ((30, 18), (26, 8), (22, 2)), ((40, 10), (44, 20), (46, 26)),
                ((10, 22), (16, 16)), ((28, 32), (30, 40), (28, 46))):
        s.line("k", pts, 1.4)
    flowers = ((4, 14, "w"), (10, 20, "p"), (16, 15, "w"), (22, 3, "w"), (25, 9, "p"),
               (28, 31, "w"), (37, 34, "p"), (45, 29, "w"), (44, 20, "w"), (47, 5, "p"),
               (30, 41, "w"), (34, 14, "w"), (8, 40, "p"), (19, 28, "w"), (40, 9, "p"))
    for cx, cy, tone in flowers:
        for k in range(5):
            a = k / 5 * 2 * math.pi + cx
            s.ellipse(tone, cx + 1.6 * math.cos(a), cy + 1.6 * math.sin(a), 1.3, 1.3)
        s.ellipse("y", cx, cy, 0.8, 0.8)
    for cx, cy in ((13, 26), (33, 26), (42, 14), (24, 20), (12, 36)):
        s.ellipse("g", cx, cy, 1.0, 1.3)
    s.save("almond_blossom", "After Vincent van Gogh, Almond Blossom (1890), public domain")


def impression_sunrise():
    p = {"h": ("7A8CA0", "haze"), "b": ("5A7088", "water"),
         "d": ("3C5068", "water dark"), "g": ("A0A8A8", "haze light"),
         "o": ("E8642A", "sun"), "r": ("D88A4A", "reflection"),
         "y": ("E8B45A", "glow"), "k": ("22303E", "boats"),
         "m": ("6A6478", "far harbour")}
    s = Sketch(48, p, "h")
    s.ellipse("g", 14, 10, 14, 5)
    s.ellipse("y", 28, 16, 9, 4)
    s.ellipse("g", 40, 6, 10, 3)
    for x, w, top in ((2, 2, 12), (6, 1.5, 16), (38, 2, 10), (43, 1.5, 14), (30, 1.5, 18)):
        s.rect("m", x, top, x + w, 25)
    s.poly("m", [(0, 24), (12, 21), (26, 23), (40, 20), (48, 22), (48, 26), (0, 26)])
    s.rect("b", 0, 26, 48, 48)
    for y in range(28, 48, 3):
        s.wave_band("d", y, 0.5, 7, 0.9, y * 1.3)
    s.ellipse("o", 28, 15, 2.6, 2.6)
    for i, y in enumerate(range(27, 46, 3)):
        w = 1.2 + i * 0.55
        s.line("o" if i % 2 == 0 else "r", [(28 - w, y), (28 + w, y)], 1.1)
    s.poly("k", [(10, 38), (20, 38), (18, 40), (12, 40)])
    s.line("k", [(15, 38), (15, 32)], 1.0)
    s.ellipse("k", 15, 36, 1.0, 1.3)
    s.poly("k", [(22, 44), (34, 44), (31, 46.5), (24, 46.5)])
    s.ellipse("k", 28, 42.5, 1.1, 1.6)
    s.poly("k", [(36, 33), (42, 33), (41, 34.5), (37, 34.5)])
    s.save("impression_sunrise", "After Claude Monet, Impression, Sunrise (1872), public domain")


def wanderer_fog():
    p = {"s": ("C8CCCC", "sky"), "f": ("E8E6DA", "fog"),
         "g": ("A4A8A8", "fog shade"), "m": ("7A8488", "far peaks"),
         "n": ("5A6266", "near peaks"), "r": ("3A3430", "rocks"),
         "k": ("1E1C1C", "coat"), "h": ("8A5A3A", "hair"),
         "y": ("E0C890", "light")}
    s = Sketch(48, p, "s")
    s.ellipse("y", 30, 14, 14, 6)
    s.poly("m", [(30, 22), (36, 14), (40, 17), (44, 12), (48, 15), (48, 24), (30, 24)])
    s.poly("m", [(0, 26), (6, 20), (12, 24), (0, 28)])
    s.rect("f", 0, 24, 48, 48)
    s.poly("n", [(34, 30), (40, 25), (48, 27), (48, 32)])
    s.poly("n", [(0, 34), (8, 30), (16, 33), (0, 36)])
    for y, ph in ((28, 0.0), (33, 1.7), (38, 3.1)):
        s.wave_band("g", y, 1.2, 14, 1.3, ph)
    s.poly("r", [(6, 48), (12, 40), (18, 37), (24, 36), (30, 38), (36, 42), (42, 48)])
    s.poly("r", [(38, 48), (42, 44), (48, 43), (48, 48)])
    s.poly("k", [(20, 37), (21, 30), (20, 24), (22, 19), (26, 18), (28, 20), (28, 29),
                 (29, 37), (26, 37), (25, 31), (23, 31), (23, 37)])
    s.line("k", [(21, 22), (18, 28), (17, 33)], 1.0)
    s.ellipse("h", 24.5, 16, 2.2, 2.6)
    s.save("wanderer_fog", "After Caspar David Friedrich, Wanderer above the Sea of Fog (c. 1818), public domain")


def bedroom_arles():
    p = {"w": ("7C9CC8", "walls"), "l": ("A8C0DC", "wall light"),
         "f": ("B88A5A", "floor"), "d": ("8A6242", "floor shade"),
         "y": ("E8B83A", "bed and chairs"), "o": ("B0782A", "wood shade"),
         "r": ("C8483A", "blanket"), "g": ("6E9A4A", "window"),
         "c": ("EAE2C0", "pillows"), "k": ("2E3A4E", "frames")}
    s = Sketch(48, p, "w")
    s.poly("l", [(14, 0), (34, 0), (34, 30), (14, 30)])
    s.poly("f", [(0, 48), (0, 34), (14, 30), (34, 30), (48, 36), (48, 48)])
    for x0, x1 in ((4, 12), (18, 30), (38, 46)):
        s.line("d", [(x0, 48), (x1, 32)], 0.8)
    s.rect("g", 16, 6, 24, 18)
    s.line("o", [(20, 6), (20, 18)], 0.8)
    s.line("o", [(16, 12), (24, 12)], 0.8)
    s.rect("k", 27, 8, 32, 13)
    s.rect("k", 36, 6, 44, 12)
    s.rect("c", 37, 7, 43, 11)
    s.rect("k", 4, 10, 10, 16)
    s.rect("y", 5, 11, 9, 15)
    s.poly("y", [(28, 22), (30, 18), (46, 20), (48, 26), (48, 44), (36, 48), (28, 34)])
    s.poly("o", [(28, 34), (36, 48), (38, 48), (30, 33)])
    s.poly("r", [(30, 30), (44, 28), (48, 34), (48, 44), (38, 46)])
    s.ellipse("c", 33, 24, 3, 1.6)
    s.ellipse("c", 40, 24, 3, 1.6)
    s.poly("y", [(6, 32), (14, 31), (14, 38), (6, 39)])
    s.rect("y", 6, 24, 8, 32)
    s.rect("y", 12, 24, 14, 31)
    s.line("o", [(6, 39), (6, 44)], 1.0)
    s.line("o", [(14, 38), (14, 43)], 1.0)
    s.poly("y", [(18, 38), (24, 38), (24, 44), (18, 44)])
    s.line("o", [(19, 44), (19, 47)], 1.0)
    s.line("o", [(23, 44), (23, 47)], 1.0)
    s.save("bedroom_arles", "After Vincent van Gogh, The Bedroom (1888), public domain")


def sudden_shower():
    p = {"k": ("3A4A6A", "storm cloud"), "s": ("B8BEB0", "sky"),
         "t": ("4E5A52", "far shore"), "b": ("3E6A8A", "river"),
         "c": ("7AA0B4", "river light"), "w": ("8A6A4A", "bridge"),
         "d": ("5A4232", "bridge shade"), "y": ("C8A860", "hats"),
         "f": ("141418", "figures"), "r": ("6A7478", "rain")}
    s = Sketch(48, p, "s")
    s.rect("k", 0, 0, 48, 7)
    s.wave_band("k", 7, 0.8, 10, 1.6, 0.4)
    s.poly("t", [(0, 22), (10, 19), (20, 21), (30, 18), (34, 20), (34, 24), (0, 24)])
    s.rect("b", 0, 24, 48, 48)
    for y in range(27, 48, 4):
        s.wave_band("c", y, 0.3, 8, 0.8, y)
    # the rain falls straight: slanted one-cell lines break into steps
    for x in range(2, 48, 5):
        s.rect("r", x, 9, x + 1, 48)
    s.poly("w", [(4, 48), (48, 20), (48, 26), (10, 48)])
    s.line("d", [(4, 48), (48, 20)], 1.0)
    for i in range(6):
        x = 9 + i * 7
        y = 48 - (x - 4) * 28 / 44
        s.line("d", [(x, y + 1), (x, min(48, y + 10))], 1.0)
    for x, y in ((16, 39), (20, 36.5), (30, 30), (36, 27)):
        s.poly("f", [(x - 1.2, y + 0.5), (x, y - 3.5), (x + 1.2, y + 0.5)])
        s.ellipse("y", x, y - 4, 2.2, 1.0)
    s.save("sudden_shower", "After Utagawa Hiroshige, Sudden Shower over Shin-Ohashi Bridge (1857), public domain")


def gleaners():
    p = {"s": ("D8DCCC", "sky"), "h": ("E8D8A8", "far field"),
         "y": ("D8B468", "field"), "o": ("B08A48", "stubble"),
         "t": ("8A6A3A", "haystacks"), "r": ("A83C2A", "red cap"),
         "b": ("4A5A7A", "blue clothes"), "k": ("5A4A36", "brown clothes"),
         "f": ("C89A72", "hands and faces"), "g": ("7A7A58", "far trees")}
    s = Sketch(48, p, "s")
    s.rect("h", 0, 14, 48, 22)
    s.poly("g", [(0, 15), (8, 13), (14, 15), (0, 16)])
    s.poly("t", [(30, 16), (33, 10), (38, 9), (41, 16)])
    s.poly("t", [(42, 16), (44, 12), (47, 12), (48, 16)])
    s.rect("y", 0, 22, 48, 48)
    for y in range(25, 48, 3):
        s.wave_band("o", y, 0.4, 9, 0.7, y * 0.9)
    # three women bending to glean
    s.poly("b", [(4, 44), (6, 32), (10, 28), (16, 30), (18, 36), (14, 44)])
    s.ellipse("r", 17, 30, 2.2, 1.8)
    s.line("f", [(16, 34), (17, 42)], 0.9)
    s.poly("k", [(20, 44), (21, 33), (25, 28), (31, 29), (33, 35), (29, 44)])
    s.ellipse("b", 32, 30, 2.0, 1.8)
    s.line("f", [(31, 34), (32, 43)], 0.9)
    s.poly("k", [(35, 44), (36, 30), (38, 26), (42, 26), (43, 34), (41, 44)])
    s.rect("b", 36, 34, 42, 38)
    s.ellipse("f", 40, 25, 1.6, 1.8)
    s.ellipse("r", 40, 23.6, 1.8, 1.0)
    s.save("gleaners", "After Jean-Francois Millet, The Gleaners (1857), public domain")


def tree_of_life():
    p = {"y": ("D8B450", "gold ground"), "l": ("EED890", "gold light"),
         "k": ("4A3222", "branches"), "o": ("A8702A", "branch gold"),
         "w": ("F2EEDC", "eyes pale"), "b": ("3A5A7A", "blue"),
         "g": ("6E8A3A", "green"), "r": ("B04A32", "red")}
    s = Sketch(48, p, "y")
    for cx, cy in ((8, 8), (40, 8), (8, 40), (40, 40), (24, 44)):
        s.ellipse("l", cx, cy, 6, 4)
    s.poly("k", [(21, 48), (22, 28), (26, 28), (27, 48)])
    s.line("o", [(24, 48), (24, 30)], 1.3)
    for cx, cy in ((12, 20), (36, 20), (16, 34), (32, 34), (24, 10)):
        s.ellipse("o", cx, cy, 1.2, 1.2)
    for side in (-1, 1):
        s.spiral("k", 24 + side * 12, 20, 0.5, 8.0, 1.3, 1.6, 0 if side > 0 else math.pi)
        s.spiral("k", 24 + side * 8, 34, 0.5, 5.0, 1.1, 1.4, 1.0 if side > 0 else 2.0)
        s.line("k", [(24, 28), (24 + side * 6, 22), (24 + side * 12, 20)], 1.6)
    s.spiral("k", 24, 10, 0.5, 6.0, 1.2, 1.4, 0.5)
    s.line("k", [(24, 28), (24, 16)], 1.6)
    for cx, cy in ((6, 30), (42, 30), (16, 6), (32, 4), (4, 16), (44, 18)):
        s.ellipse("w", cx, cy, 1.8, 1.2)
        s.ellipse("b", cx, cy, 0.9, 0.9)
    for cx, cy, tone in ((14, 42, "g"), (34, 42, "g"), (30, 24, "r"), (18, 24, "r"),
                         (12, 12, "g"), (36, 12, "g")):
        s.ellipse(tone, cx, cy, 1.4, 1.4)
    s.save("tree_of_life", "After Gustav Klimt, The Tree of Life (1909), public domain")


def plum_garden():
    p = {"r": ("C8483A", "red sky"), "o": ("E8A07A", "sky glow"),
         "c": ("F2E2C4", "pale sky"), "g": ("8AAA6A", "ground"),
         "h": ("5A7A4A", "ground shade"), "k": ("2E2220", "trunk"),
         "t": ("5A4236", "trunk light"), "w": ("F8F4EE", "blossom"),
         "p": ("E8A0A8", "blossom pink"), "f": ("4A5A6A", "visitors")}
    s = Sketch(48, p, "c")
    s.rect("r", 0, 0, 48, 8)
    s.rect("o", 0, 8, 48, 14)
    s.rect("g", 0, 30, 48, 48)
    s.wave_band("h", 34, 0.6, 12, 1.0, 0.3)
    s.wave_band("h", 40, 0.6, 12, 1.0, 2.3)
    for x in (30, 36, 42):
        s.line("k", [(x, 30), (x + 1, 22), (x + 3, 18)], 0.8)
        for dx, dy in ((0, -1), (3, -2), (5, 0), (2, 2)):
            s.ellipse("w", x + dx + 2, 19 + dy, 1.1, 1.1)
    for x in (33, 39):
        s.poly("f", [(x - 1, 31), (x, 27), (x + 1, 31)])
    s.poly("k", [(0, 48), (2, 36), (6, 30), (10, 24), (14, 16), (18, 12), (22, 14), (16, 20),
                 (12, 30), (8, 40), (8, 48)])
    s.line("t", [(3, 46), (5, 36), (10, 27)], 0.9)
    s.line("k", [(14, 16), (20, 6), (26, 2)], 1.6)
    s.line("k", [(18, 12), (28, 12), (36, 8), (44, 8)], 1.4)
    s.line("k", [(22, 14), (26, 22), (24, 28)], 1.2)
    for cx, cy, tone in ((20, 6, "w"), (25, 2, "p"), (28, 11, "w"), (33, 9, "p"),
                         (38, 8, "w"), (44, 7, "p"), (26, 21, "w"), (24, 27, "p"),
                         (12, 19, "w"), (16, 10, "p"), (6, 31, "w"), (30, 14, "p")):
        s.ellipse(tone, cx, cy, 1.5, 1.5)
    s.save("plum_garden", "After Utagawa Hiroshige, Plum Park in Kameido (1857), public domain")


SKETCHES = {f.__name__: f for f in (starry_night, mona_lisa, great_wave, sunflowers, scream,
                                     pearl_earring, water_lilies, wheatfield_crows, red_fuji,
                                     almond_blossom, impression_sunrise, wanderer_fog,
                                     bedroom_arles, sudden_shower, gleaners, tree_of_life,
                                     plum_garden)}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name in sys.argv[1:] or SKETCHES:
        SKETCHES[name]()
