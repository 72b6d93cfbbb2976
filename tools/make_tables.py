#!/usr/bin/python3
"""Writes the gallery and economy tables (Config_Frame, Config_Gallery,
Config_Level, Config_Price, Config_Income) and the visitor phrases
(Config_Words) and the texts the code shows (Config_Texts). The picture tables
come from make_pictures.py.

With --report it prints what a player earns and how long the gallery takes to
fill, the figures quoted in content/README.md."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tables  # noqa: E402
from make_pictures import CONTENT, read_catalogue  # noqa: E402

LEVELS = 10
FRAMES_PER_LEVEL = 9
BOUGHT_FRAMES = 60          # six of each level's nine frames are bought

# Per-minute income of one hung picture by star level. Online incomes are
# multiples of 10 because the income tick pays a tenth every 6 seconds. The
# offline rate is a tenth of it: offline time has no cap and a day has 23 hours
# away for every hour played, so it must stay a top-up, not the main source.
INCOME = {1: (10, 1), 2: (20, 2), 3: (30, 3), 4: (50, 5), 5: (80, 8)}

# Opening an ilock-2 picture with coins, by star level.
PICTURE_PRICE = {1: 300, 2: 600, 3: 1200, 4: 2500, 5: 5000}

# The n-th frame bought costs FIRST_FRAME x GROWTH^(n-1), rounded to 50 coins.
FIRST_FRAME = 500
GROWTH = 1.13

# Raising the gallery to level 2..10.
LEVEL_PRICE = {2: 3000, 3: 12000, 4: 30000, 5: 60000, 6: 110000,
               7: 180000, 8: 280000, 9: 420000, 10: 600000}

# Frame centres on a wall, relative to the wall's centre, in layout units. The
# wall is 1080 x 1000 with its bottom edge above the swipe line (screen
# y = 655); a frame is at most 280 x 280, so x stays within +-390 and y within
# +-350 to keep every frame on its wall. Walls take turns between five hangs.
HANGS = [
    [(-340, 320), (0, 320), (340, 320), (-340, 0), (0, 0), (340, 0),
     (-340, -320), (0, -320), (340, -320)],
    [(-360, 300), (0, 340), (360, 300), (-300, 0), (0, 10), (300, 0),
     (-360, -300), (0, -330), (360, -300)],
    [(-380, 330), (-120, 300), (200, 320), (-260, 10), (60, -10), (360, 20),
     (-360, -320), (-40, -300), (280, -330)],
    [(-330, 280), (0, 350), (330, 280), (-380, -20), (0, 20), (380, -20),
     (-330, -330), (0, -290), (330, -330)],
    [(-300, 340), (40, 330), (360, 280), (-360, 30), (-20, 0), (320, -30),
     (-280, -310), (60, -330), (380, -340)],
]


def frame_rows():
    rows = []
    for level in range(LEVELS):
        for k, (x, y) in enumerate(HANGS[level % len(HANGS)]):
            rows.append({"id": level * FRAMES_PER_LEVEL + k + 1, "pos_x": x, "pos_y": y})
    return rows


def frame_price(n):
    return int(round(FIRST_FRAME * GROWTH ** (n - 1) / 50.0)) * 50


def read_words():
    path = os.path.join(CONTENT, "words.txt")
    return [w.strip() for w in open(path, encoding="utf-8")
            if w.strip() and not w.startswith("#")]


def read_texts():
    """(key, text) pairs of content/texts.txt: a key, a tab, the text; "\\n" breaks a line."""
    path = os.path.join(CONTENT, "texts.txt")
    pairs, keys = [], set()
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        key, tab, text = line.partition("\t")
        if not tab or not key or not text:
            raise SystemExit(f"texts.txt line {number}: want a key, a tab and the text")
        if key in keys:
            raise SystemExit(f"texts.txt line {number}: key {key} repeated")
        keys.add(key)
        pairs.append((key, text.replace("\\n", "\n")))
    return pairs


def write_all():
    _, pictures = read_catalogue()
    coin_levels = sorted({p["level"] for p in pictures if p["ilock"] == 2})
    missing = [lv for lv in coin_levels if lv not in PICTURE_PRICE]
    if missing:
        raise SystemExit(f"no picture price for levels {missing}")
    tables.write("Config_Frame", frame_rows())
    tables.write("Config_Gallery", [{"id": n, "price": frame_price(n)}
                                    for n in range(1, BOUGHT_FRAMES + 1)])
    tables.write("Config_Level", [{"id": lv, "price": p} for lv, p in LEVEL_PRICE.items()])
    tables.write("Config_Price", [{"id": lv, "price": p} for lv, p in PICTURE_PRICE.items()])
    tables.write("Config_Income", [{"id": lv, "login_income": on, "logout_income": off}
                                   for lv, (on, off) in INCOME.items()])
    tables.write("Config_Words", [{"id": i + 1, "words": w}
                                  for i, w in enumerate(read_words())])
    tables.write("Config_Texts", [{"id": i + 1, "key": k, "text": t}
                                  for i, (k, t) in enumerate(read_texts())])


def report():
    """A steady player: one hour in the game and 23 hours away each day,
    finishing six pictures a day (easiest first) and hanging the best of them
    in every open frame, buying frames and levels as soon as coins allow."""
    def per_hour(n, level):
        on, off = INCOME[level]
        return n * on * 60, n * off * 60
    print("hung  level  online/h  offline/h")
    for n, lv in ((3, 1), (3, 2), (9, 2), (9, 3), (27, 3), (27, 4)):
        on, off = per_hour(n, lv)
        print(f"{n:4}  {lv:5}  {on:8}  {off:9}")
    total_frames = sum(frame_price(n) for n in range(1, BOUGHT_FRAMES + 1))
    print(f"frames: first {frame_price(1)}, 6th {frame_price(6)}, 30th {frame_price(30)}, "
          f"60th {frame_price(60)}, all {total_frames}")
    print(f"levels: all {sum(LEVEL_PRICE.values())}")
    _, pictures = read_catalogue()
    easiest_first = sorted(p["level"] for p in pictures)
    coins, level, open_frames, bought, day = 100, 1, 3, 0, 0
    milestones = {}
    while (level < LEVELS or bought < BOUGHT_FRAMES) and day < 365:
        day += 1
        finished = easiest_first[:6 * day]
        hung = sorted(finished, reverse=True)[:open_frames]
        on = sum(INCOME[lv][0] for lv in hung) * 60
        off = sum(INCOME[lv][1] for lv in hung) * 60
        coins += on + 23 * off
        while True:
            next_frame = frame_price(bought + 1) if bought < 6 * level else None
            if next_frame is not None and coins >= next_frame:
                coins -= next_frame
                bought += 1
                open_frames += 1
            elif next_frame is None and level < LEVELS and coins >= LEVEL_PRICE[level + 1]:
                coins -= LEVEL_PRICE[level + 1]
                level += 1
                open_frames += 3
                milestones[level] = day
            else:
                break
        if day in (1, 3, 7, 14, 30):
            print(f"day {day}: {len(hung)} hung, {on} online + {23 * off} offline coins that day, "
                  f"gallery level {level}, {bought} frames bought")
    print("day each gallery level is reached:", milestones, "; last frame on day", day)


if __name__ == "__main__":
    if "--report" in sys.argv:
        report()
    else:
        write_all()
