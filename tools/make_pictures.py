#!/usr/bin/python3
"""Builds every catalogue picture and the two tables that describe them
(Config_Classify, Config_Texture) from content/catalogue.txt, and writes the
picture counts into content/README.md."""
import os
import sys
import textwrap
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixelart  # noqa: E402
import tables  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
ASSETS = os.path.join(ROOT, "assets")
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
README = os.path.join(CONTENT, "README.md")
COUNTS_BEGIN = "<!-- picture counts: written by tools/make_pictures.py -->"
COUNTS_END = "<!-- end of picture counts -->"
LARGE = 48  # a picture this wide or wider is on the shelf of long sessions
LOCKS = {0: "open", 1: "by video", 2: "by coins", 3: "gallery awards", 4: "sign-in"}

# Palette size asked of the quantizer; merging close colours usually ends lower.
COLOURS_FOR_SIZE = {16: 5, 20: 7, 22: 7, 24: 8, 32: 12, 40: 15, 48: 17, 64: 22}


def read_catalogue(path=os.path.join(CONTENT, "catalogue.txt")):
    categories, pictures = [], []
    next_id = None
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        f = line.split()
        if f[0] == "category":
            cat = {"id": int(f[1]), "folder": f[2], "name": f[4], "first": int(f[3])}
            categories.append(cat)
            next_id = int(f[3])
            continue
        name, source, size, level, ilock = f
        pictures.append({"id": next_id, "name": name, "source": source,
                         "size": int(size), "level": int(level),
                         "ilock": int(ilock), "classify": cat["id"],
                         "folder": cat["folder"]})
        next_id += 1
    return categories, pictures


def read_grid(path):
    """A character grid with a palette legend: returns (chars, legend) where
    legend maps a character to an (r, g, b) tuple or None for transparent."""
    legend, rows, in_grid = {}, [], False
    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\n")
        if in_grid:
            if line.strip():
                rows.append(line.strip())
            continue
        if line.startswith("#") or not line.strip():
            continue
        f = line.split()
        if f[0] == "palette":
            legend[f[1]] = None if f[2] == "transparent" else tuple(
                int(f[2][i:i + 2], 16) for i in (0, 2, 4))
        elif f[0] == "grid":
            in_grid = True
    widths = {len(r) for r in rows}
    if len(widths) != 1:
        raise ValueError(f"{path}: ragged grid {sorted(widths)}")
    return rows, legend


def grid_image(path):
    rows, legend = read_grid(path)
    out = np.zeros((len(rows), len(rows[0]), 4), dtype=np.uint8)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch not in legend:
                raise ValueError(f"{path}: row {y + 1} uses undeclared {ch!r}")
            if legend[ch] is not None:
                out[y, x, :3] = legend[ch]
                out[y, x, 3] = 255
    return Image.fromarray(out, "RGBA")


def render_emoji(codepoints):
    text = "".join(chr(int(c, 16)) for c in codepoints.split("-"))
    font = ImageFont.truetype(EMOJI_FONT, 109)
    im = Image.new("RGBA", (180, 180), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((20, 20), text, font=font, embedded_color=True)
    if im.getbbox() is None:
        raise ValueError(f"emoji {codepoints} renders nothing")
    return im


def cropped_emoji(codepoints):
    im = render_emoji(codepoints)
    return im.crop(im.getbbox())


def read_scene(path):
    """A scene file: one backdrop emoji and emoji placed on it. Returns
    (backdrop, [(codepoints, centre x, bottom y, height, flip)]), positions and
    height in percent of the backdrop."""
    backdrop, placed = None, []
    for raw in open(path, encoding="utf-8"):
        f = raw.split("#", 1)[0].split()
        if not f:
            continue
        if f[0] == "backdrop" and len(f) == 2:
            backdrop = f[1]
        elif f[0] == "place" and len(f) in (8, 9) and f[2:7:2] == ["x", "bottom", "height"]:
            if len(f) == 9 and f[8] != "flip":
                raise ValueError(f"{path}: unknown word {f[8]!r}")
            placed.append((f[1], float(f[3]), float(f[5]), float(f[7]), len(f) == 9))
        else:
            raise ValueError(f"{path}: cannot read {raw.strip()!r}")
    if backdrop is None:
        raise ValueError(f"{path}: no backdrop")
    return backdrop, placed


def render_scene(path):
    """Emoji placed on a backdrop emoji, drawn large so the reduction averages
    the seams away like any other edge."""
    backdrop, placed = read_scene(path)
    back = cropped_emoji(backdrop)
    w, h = back.width * 4, back.height * 4
    canvas = back.resize((w, h), Image.LANCZOS)
    for codepoints, cx, bottom, height, flip in placed:
        art = cropped_emoji(codepoints)
        if flip:
            art = art.transpose(Image.FLIP_LEFT_RIGHT)
        ah = round(height / 100 * h)
        aw = round(art.width * ah / art.height)
        art = art.resize((aw, ah), Image.LANCZOS)
        canvas.alpha_composite(art, (round(cx / 100 * w - aw / 2), round(bottom / 100 * h - ah)))
    return canvas


def build_picture(pic):
    if pic["source"].startswith("grid:"):
        img = grid_image(os.path.join(CONTENT, pic["source"][5:]))
        if img.size != (pic["size"], pic["size"]):
            raise ValueError(f"{pic['name']}: grid is {img.size}, "
                             f"catalogue says {pic['size']}")
    else:
        if pic["source"].startswith("scene:"):
            big = render_scene(os.path.join(CONTENT, pic["source"][6:]))
        else:
            big = render_emoji(pic["source"])
        grid, palette = pixelart.reduce_artwork(
            big, pic["size"], COLOURS_FOR_SIZE[pic["size"]])
        img = pixelart.labels_to_image(grid, palette)
    try:
        colours = pixelart.check_picture(img)
    except ValueError as e:
        raise ValueError(f"{pic['name']}: {e}") from None
    folder = os.path.join(ASSETS, "Textures", pic["folder"])
    os.makedirs(folder, exist_ok=True)
    img.save(os.path.join(folder, pic["name"] + ".png"), optimize=True)
    return pic["name"], colours


def counts_text(categories, pictures, colours):
    """The README's figures, so they never drift from the catalogue."""
    per = {c["id"]: [p for p in pictures if p["classify"] == c["id"]] for c in categories}
    firsts = sorted(c["first"] for c in categories)
    sizes = [p["size"] for p in pictures]
    large = [p for p in pictures if p["size"] >= LARGE]
    rich = [p for p in large if 12 <= colours[p["name"]] <= 24]
    lines = [COUNTS_BEGIN] + textwrap.wrap(
             f"{len(pictures)} pictures in {len(categories)} categories. Sizes "
             f"{min(sizes)} to {max(sizes)} square, {min(colours.values())} to "
             f"{max(colours.values())} colours, every colour at least "
             f"{pixelart.MIN_CELLS} cells. {len(large)} pictures are {LARGE} x {LARGE} "
             f"or larger ({sizes.count(64)} of them 64 x 64), {len(rich)} of those "
             "with 12 to 24 colours.", 80) + [
             "",
             "| category | folder | first id | pictures | ids free before the next first id |",
             "|---|---|---|---|---|"]
    for c in categories:
        later = [f for f in firsts if f > c["first"]]
        last = per[c["id"]][-1]["id"] if per[c["id"]] else c["first"] - 1
        room = str(later[0] - 1 - last) if later else "no limit"
        lines.append(f"| {c['name']} | `{c['folder']}/` | {c['first']} | "
                     f"{len(per[c['id']])} | {room} |")
    lines += ["", "| star level | pictures | "
              + " | ".join(LOCKS[k] for k in sorted(LOCKS)) + " |",
              "|---|---|" + "---|" * len(LOCKS)]
    for level in range(1, 6):
        at = [p for p in pictures if p["level"] == level]
        lines.append(f"| {level} | {len(at)} | " + " | ".join(
            str(sum(p["ilock"] == k for p in at)) for k in sorted(LOCKS)) + " |")
    total = " | ".join(str(sum(p["ilock"] == k for p in pictures)) for k in sorted(LOCKS))
    lines += [f"| all | {len(pictures)} | {total} |", COUNTS_END]
    return "\n".join(lines)


def write_counts(text):
    with open(README, encoding="utf-8") as f:
        readme = f.read()
    begin, end = readme.find(COUNTS_BEGIN), readme.find(COUNTS_END)
    if begin < 0 or end < begin:
        raise SystemExit(f"{README}: no picture-count markers")
    readme = readme[:begin] + text + readme[end + len(COUNTS_END):]
    with open(README, "w", encoding="utf-8") as f:
        f.write(readme)


def check_ids(categories, pictures):
    """Ids run on from each category's first id and stay below the next one, so
    a picture added at a category's end never takes an id stored progress uses."""
    ids = [p["id"] for p in pictures]
    if len(set(ids)) != len(ids):
        raise SystemExit("catalogue: repeated picture id")
    firsts = sorted(c["first"] for c in categories)
    for c in categories:
        later = [f for f in firsts if f > c["first"]]
        for p in pictures:
            if p["classify"] == c["id"] and later and p["id"] >= later[0]:
                raise SystemExit(f"catalogue: {p['name']} has id {p['id']}, "
                                 f"at or past the next first id {later[0]}")


def main():
    categories, pictures = read_catalogue()
    check_ids(categories, pictures)
    colours = {}
    with ProcessPoolExecutor() as pool:
        for name, count in pool.map(build_picture, pictures):
            colours[name] = count
            if not 3 <= count <= 24:
                print(f"warning: {name} has {count} colours", file=sys.stderr)
    tables.write("Config_Classify", [
        {"id": c["id"], "classify": c["name"], "path": c["folder"] + "/"}
        for c in categories])
    tables.write("Config_Texture", [
        {k: p[k] for k in ("id", "name", "level", "classify", "ilock")}
        for p in pictures])
    write_counts(counts_text(categories, pictures, colours))
    print(f"{len(pictures)} pictures in {len(categories)} categories")


if __name__ == "__main__":
    main()
