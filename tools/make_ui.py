#!/usr/bin/python3
"""Interface art: the icons under assets/ui/, the share banner
assets/Textures/share.png and the gallery's ten wall, floor and frame looks
under assets/Textures/gallery/. Everything is drawn at four times its size and
reduced, so edges come out smooth."""
import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
GAME_NAME = "像素涂色画廊"

ICON = 128
BIG = ICON * 4
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
GOLD = (252, 196, 48, 255)
GOLD_DARK = (214, 140, 20, 255)
GREEN = (76, 186, 96, 255)
RED = (232, 76, 70, 255)


def rrect(d, box, r, fill):
    d.rounded_rectangle(box, radius=r, fill=fill)


def thick_line(d, pts, w, fill):
    d.line(pts, fill=fill, width=w, joint="curve")
    for x, y in (pts[0], pts[-1]):
        d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=fill)


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin(d):
    d.ellipse([40, 40, 472, 472], fill=GOLD_DARK)
    d.ellipse([64, 64, 448, 448], fill=GOLD)
    d.ellipse([104, 104, 408, 408], fill=GOLD_DARK)
    d.ellipse([120, 120, 392, 392], fill=GOLD)
    f = ImageFont.truetype(CJK_FONT, 230)
    d.text((256, 262), "¥", font=f, fill=(255, 246, 210, 255), anchor="mm")


def fill_tool(d):
    # a bucket tipped to the right, spilling a drop of paint
    layer = Image.new("RGBA", (BIG, BIG), CLEAR)
    b = ImageDraw.Draw(layer)
    b.arc([150, 70, 362, 300], 180, 360, fill=WHITE, width=30)
    b.polygon([(120, 190), (392, 190), (356, 440), (156, 440)], fill=WHITE)
    b.rectangle([104, 170, 408, 214], fill=WHITE)
    b.rectangle([150, 226, 362, 246], fill=CLEAR)
    layer = layer.rotate(-28, resample=Image.BICUBIC, center=(256, 300))
    d._image.alpha_composite(layer, (-40, -30))
    d.polygon([(400, 300), (450, 400), (350, 400)], fill=WHITE)
    d.ellipse([350, 350, 450, 450], fill=WHITE)


def auto_tool(d):
    thick_line(d, [(110, 410), (320, 200)], 46, WHITE)
    d.polygon(star_points(360, 150, 110, 46), fill=GOLD)
    for cx, cy, r in ((170, 150, 34), (420, 330, 28), (250, 80, 20)):
        d.polygon(star_points(cx, cy, r, r * 0.4, 4, 0), fill=WHITE)


def lock(d):
    d.arc([150, 50, 362, 290], 180, 360, fill=WHITE, width=48)
    d.line([(174, 170), (174, 240)], fill=WHITE, width=48)
    d.line([(338, 170), (338, 240)], fill=WHITE, width=48)
    rrect(d, [100, 220, 412, 470], 44, WHITE)
    d.ellipse([226, 290, 286, 350], fill=CLEAR)
    d.rectangle([244, 330, 268, 410], fill=CLEAR)


def star(d):
    d.polygon(star_points(256, 276, 230, 100), fill=GOLD_DARK)
    d.polygon(star_points(256, 276, 190, 82), fill=GOLD)


def check(d):
    d.ellipse([36, 36, 476, 476], fill=GREEN)
    thick_line(d, [(140, 262), (224, 346), (376, 180)], 56, WHITE)


def camera_body(d):
    rrect(d, [50, 140, 462, 430], 60, WHITE)
    d.polygon([(170, 150), (200, 90), (312, 90), (342, 150)], fill=WHITE)
    d.ellipse([166, 190, 346, 370], fill=CLEAR)
    d.ellipse([196, 220, 316, 340], fill=WHITE)
    d.ellipse([384, 170, 420, 206], fill=CLEAR)


def camera(d):
    camera_body(d)


def camera_entry(d):
    camera_body(d)
    d.ellipse([318, 300, 498, 480], fill=GREEN)
    d.rectangle([394, 330, 422, 450], fill=WHITE)
    d.rectangle([348, 376, 468, 404], fill=WHITE)


def gallery(d):
    rrect(d, [50, 80, 462, 432], 30, WHITE)
    d.rectangle([100, 130, 412, 382], fill=CLEAR)
    d.polygon([(100, 382), (200, 240), (270, 330), (320, 280), (412, 382)], fill=WHITE)
    d.ellipse([320, 160, 380, 220], fill=WHITE)


def settings(d):
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = 220 if i % 2 == 0 else 170
        for da in (-0.14, 0.14):
            teeth.append((256 + r * math.cos(a + da), 256 + r * math.sin(a + da)))
    d.polygon(teeth, fill=WHITE)
    d.ellipse([176, 176, 336, 336], fill=CLEAR)


def home(d):
    d.polygon([(256, 50), (480, 250), (420, 250), (420, 460), (92, 460), (92, 250), (32, 250)],
              fill=WHITE)
    rrect(d, [210, 310, 302, 460], 18, CLEAR)


def share(d):
    pts = [(370, 120), (140, 256), (370, 392)]
    d.line([pts[0], pts[1], pts[2]], fill=WHITE, width=36)
    for x, y in pts:
        d.ellipse([x - 78, y - 78, x + 78, y + 78], fill=WHITE)


def video(d):
    rrect(d, [40, 110, 472, 402], 60, WHITE)
    d.polygon([(210, 180), (210, 332), (338, 256)], fill=CLEAR)


def help_icon(d):
    d.ellipse([36, 36, 476, 476], fill=WHITE)
    f = ImageFont.truetype(CJK_FONT, 330)
    d.text((256, 270), "?", font=f, fill=CLEAR, anchor="mm")


def gift(d):
    rrect(d, [80, 220, 432, 470], 20, RED)
    rrect(d, [56, 160, 456, 250], 20, RED)
    d.rectangle([226, 160, 286, 470], fill=GOLD)
    d.rectangle([56, 196, 456, 226], fill=GOLD)
    d.ellipse([120, 60, 250, 170], fill=GOLD)
    d.ellipse([262, 60, 392, 170], fill=GOLD)
    d.ellipse([156, 92, 226, 146], fill=CLEAR)
    d.ellipse([286, 92, 356, 146], fill=CLEAR)


def vibrate(d):
    rrect(d, [176, 76, 336, 436], 36, WHITE)
    rrect(d, [204, 120, 308, 370], 12, CLEAR)
    for side in (-1, 1):
        for k, h in ((0, 150), (1, 96)):
            x = 256 + side * (128 + 52 * k)
            thick_line(d, [(x, 256 - h // 2), (x, 256 + h // 2)], 26, WHITE)


def music(d):
    d.polygon([(188, 120), (420, 70), (420, 150), (188, 200)], fill=WHITE)
    d.rectangle([188, 120, 226, 380], fill=WHITE)
    d.rectangle([382, 70, 420, 340], fill=WHITE)
    d.ellipse([96, 330, 226, 430], fill=WHITE)
    d.ellipse([290, 290, 420, 390], fill=WHITE)


def sound(d):
    d.rectangle([70, 196, 160, 316], fill=WHITE)
    d.polygon([(150, 196), (270, 96), (270, 416), (150, 316)], fill=WHITE)
    d.arc([230, 166, 350, 346], 300, 60, fill=WHITE, width=30)
    d.arc([230, 106, 430, 406], 300, 60, fill=WHITE, width=30)


def replay(d):
    # a circular arrow round a play mark: the picture painted again
    d.arc([76, 76, 436, 436], 200, 480, fill=WHITE, width=48)
    a = math.radians(120)  # where the arc ends; the head points on round the circle
    r = 156
    ex, ey = 256 + r * math.cos(a), 256 + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # the clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    d.polygon([(ex + 70 * tx, ey + 70 * ty), (ex + 70 * nx, ey + 70 * ny), (ex - 70 * nx, ey - 70 * ny)], fill=WHITE)
    d.polygon([(218, 176), (218, 336), (346, 256)], fill=WHITE)


def animation(d):
    # a strip of film with a play mark: the painting as a moving picture
    rrect(d, [40, 96, 472, 416], 40, WHITE)
    for x in range(78, 472, 72):
        rrect(d, [x, 116, x + 36, 146], 8, CLEAR)
        rrect(d, [x, 366, x + 36, 396], 8, CLEAR)
    d.polygon([(206, 180), (206, 332), (334, 256)], fill=CLEAR)


def return_icon(d):
    d.arc([150, 130, 450, 430], 270, 90 + 360 - 360, fill=WHITE, width=52)
    d.line([(300, 130), (190, 130)], fill=WHITE, width=52)
    d.line([(300, 430), (120, 430)], fill=WHITE, width=52)
    d.polygon([(50, 130), (200, 20), (200, 240)], fill=WHITE)


def recentre(d):
    d.ellipse([96, 96, 416, 416], outline=WHITE, width=40)
    for x0, y0, x1, y1 in ((236, 30, 276, 150), (236, 362, 276, 482),
                           (30, 236, 150, 276), (362, 236, 482, 276)):
        d.rectangle([x0, y0, x1, y1], fill=WHITE)
    d.ellipse([206, 206, 306, 306], fill=WHITE)


def arrow_left(d):
    thick_line(d, [(316, 96), (156, 256), (316, 416)], 64, WHITE)


def arrow_right(d):
    thick_line(d, [(196, 96), (356, 256), (196, 416)], 64, WHITE)


def plus(d):
    rrect(d, [226, 96, 286, 416], 30, WHITE)
    rrect(d, [96, 226, 416, 286], 30, WHITE)


def hand(d):
    # a hand pointing down, its fingertip at the bottom centre: the tutorial's "tap here"
    rrect(d, [196, 250, 290, 492], 47, WHITE)            # index finger
    rrect(d, [130, 40, 400, 312], 86, WHITE)             # palm and folded fingers
    for x0 in (262, 326):
        d.ellipse([x0, 232, x0 + 86, 338], fill=WHITE)   # knuckles
    rrect(d, [76, 96, 176, 250], 50, WHITE)              # thumb
    d.rectangle([170, 8, 362, 56], fill=WHITE)           # cuff
    d.rectangle([170, 60, 362, 72], fill=CLEAR)


ICONS = {
    "icon_coin": coin, "icon_fill": fill_tool, "icon_auto": auto_tool, "icon_lock": lock,
    "icon_star": star, "icon_check": check, "icon_camera": camera, "icon_gallery": gallery,
    "icon_settings": settings, "icon_home": home, "icon_share": share, "icon_video": video,
    "icon_help": help_icon, "icon_gift": gift, "icon_return": return_icon,
    "icon_recentre": recentre, "icon_camera_entry": camera_entry, "icon_hand": hand,
    "icon_vibrate": vibrate, "icon_music": music, "icon_sound": sound,
    "icon_replay": replay, "icon_animation": animation, "icon_arrow_left": arrow_left,
    "icon_arrow_right": arrow_right, "icon_plus": plus,
}


def make_icon(draw_fn):
    glyph = Image.new("RGBA", (BIG, BIG), CLEAR)
    draw_fn(ImageDraw.Draw(glyph))
    # A soft shadow keeps white glyphs readable on light buttons too.
    shadow = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    alpha = glyph.getchannel("A").point(lambda a: a * 70 // 255)
    shadow.putalpha(alpha.filter(ImageFilter.GaussianBlur(6)))
    out = Image.new("RGBA", (BIG, BIG), CLEAR)
    out.alpha_composite(shadow, (0, 10))
    out.alpha_composite(glyph)
    return out.resize((ICON, ICON), Image.LANCZOS)


def share_banner():
    w, h = 512 * 2, 256 * 2
    im = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(im)
    for y in range(h):
        t = y / h
        d.line([(0, y), (w, y)], fill=(int(255 - 30 * t), int(214 - 40 * t), int(150 + 40 * t), 255))
    colours = [(240, 96, 96), (252, 196, 48), (110, 196, 120), (90, 150, 230), (170, 110, 210)]
    for i in range(32):
        c = colours[i % len(colours)]
        x = 16 + i * 31
        d.rounded_rectangle([x, 24, x + 24, 48], 5, fill=c + (255,))
        d.rounded_rectangle([x, h - 48, x + 24, h - 24], 5, fill=colours[(i + 2) % 5] + (255,))
    title = ImageFont.truetype(CJK_FONT, 150)
    sub = ImageFont.truetype(CJK_FONT, 56)
    d.text((w // 2 + 6, 206), GAME_NAME, font=title, fill=(120, 60, 30, 120), anchor="mm")
    d.text((w // 2, 200), GAME_NAME, font=title, fill=(255, 255, 255, 255), anchor="mm")
    d.text((w // 2, 360), "一格一格，涂出好心情", font=sub, fill=(110, 60, 40, 255), anchor="mm")
    d.text((w // 2, 425), "快来和我一起涂色吧！", font=ImageFont.truetype(CJK_FONT, 40),
           fill=(110, 60, 40, 255), anchor="mm")
    # At most 128 colours, none of them dithered: the time-lapse GIF then holds the banner
    # exactly, beside the picture's own colours and greys, in its 256.
    smooth = im.resize((512, 256), Image.LANCZOS).convert("RGB")
    return smooth.quantize(128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).convert("RGB")


# ---- gallery looks -------------------------------------------------------

# At the size the gallery shows them (its wall of 1200 x 1000 layout units at 0.9, its
# floor of 1080 x 545): drawn pixel for pixel, they need no resampling in any frame.
WALL = (1080, 900)
FLOOR = (1080, 545)
FRAME = 300
FRAME_WINDOW = 220  # the picture hangs on a cream mat in this square
FRAME_MAT = (251, 248, 242, 255)

WALLS = [  # base colour, pattern colour, pattern
    ((246, 236, 214), (236, 222, 194), "stripes"),
    ((214, 232, 240), (196, 218, 232), "dots"),
    ((240, 218, 214), (226, 198, 192), "diamonds"),
    ((196, 150, 120), (176, 128, 100), "bricks"),
    ((222, 236, 210), (204, 222, 190), "stripes"),
    ((120, 84, 60), (104, 70, 50), "panels"),
    ((232, 224, 244), (214, 204, 234), "diamonds"),
    ((60, 72, 96), (72, 86, 112), "dots"),
    ((248, 230, 190), (232, 204, 150), "panels"),
    ((40, 40, 48), (58, 54, 70), "stars"),
]
FLOORS = [  # two colours, pattern
    ((178, 128, 84), (160, 112, 72), "planks"),
    ((230, 230, 224), (120, 120, 128), "checker"),
    ((150, 60, 60), (170, 80, 70), "carpet"),
    ((196, 160, 120), (176, 140, 100), "planks"),
    ((220, 214, 200), (200, 194, 180), "tiles"),
    ((90, 60, 40), (110, 76, 52), "planks"),
    ((60, 90, 140), (80, 110, 160), "carpet"),
    ((200, 200, 206), (170, 170, 180), "tiles"),
    ((140, 40, 40), (200, 160, 60), "carpet"),
    ((30, 30, 36), (230, 230, 224), "checker"),
]
FRAMES = [  # outer, inner, style
    ((200, 150, 50), (240, 200, 90), "plain"),
    ((120, 80, 50), (160, 112, 72), "plain"),
    ((36, 36, 40), (80, 80, 88), "plain"),
    ((236, 232, 222), (200, 196, 186), "plain"),
    ((190, 140, 40), (250, 214, 110), "ornate"),
    ((60, 100, 170), (120, 160, 220), "plain"),
    ((170, 40, 40), (220, 170, 60), "ornate"),
    ((160, 164, 172), (214, 218, 224), "ornate"),
    ((96, 140, 70), (150, 190, 110), "bamboo"),
    ((200, 150, 50), (240, 200, 90), "pixels"),
]


def wall(base, ink, pattern):
    w, h = WALL
    im = Image.new("RGB", (w, h), base)
    d = ImageDraw.Draw(im)
    if pattern == "stripes":
        for x in range(0, w, 90):
            d.rectangle([x, 0, x + 40, h], fill=ink)
    elif pattern == "dots":
        for y in range(30, h, 80):
            for x in range(30 + (y // 80 % 2) * 40, w, 80):
                d.ellipse([x - 8, y - 8, x + 8, y + 8], fill=ink)
    elif pattern == "diamonds":
        for y in range(0, h + 100, 100):
            for x in range(0, w + 100, 100):
                d.polygon([(x, y - 30), (x + 30, y), (x, y + 30), (x - 30, y)], fill=ink)
    elif pattern == "bricks":
        for row, y in enumerate(range(0, h, 60)):
            for x in range(-60 * (row % 2), w, 120):
                d.rectangle([x + 4, y + 4, x + 116, y + 56], fill=ink)
    elif pattern == "panels":
        for x in range(40, w - 100, 260):
            d.rectangle([x, 40, x + 220, h - 40], outline=ink, width=14)
    elif pattern == "stars":
        for y in range(40, h, 120):
            for x in range(40 + (y // 120 % 2) * 60, w, 120):
                d.polygon(star_points(x, y, 16, 7), fill=ink)
    # a skirting rail along the bottom where the wall meets the floor
    d.rectangle([0, h - 24, w, h], fill=tuple(max(0, c - 40) for c in base))
    return im


def floor(a, b, pattern):
    w, h = FLOOR
    im = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(im)
    if pattern == "planks":
        for row, y in enumerate(range(0, h, 60)):
            for x in range(-(row % 3) * 120, w, 360):
                d.rectangle([x, y, x + 356, y + 56], fill=a if (x // 360 + row) % 2 else b)
    elif pattern == "checker":
        for y in range(0, h, 120):
            for x in range(0, w, 120):
                if (x // 120 + y // 120) % 2:
                    d.rectangle([x, y, x + 119, y + 119], fill=b)
    elif pattern == "carpet":
        d.rectangle([60, 40, w - 60, h - 40], fill=b)
        d.rectangle([100, 80, w - 100, h - 80], outline=a, width=12)
    elif pattern == "tiles":
        for y in range(0, h, 160):
            for x in range(0, w, 160):
                d.rectangle([x + 3, y + 3, x + 157, y + 157], outline=b, width=6)
    return im


def frame(outer, inner, style):
    s = FRAME * 2
    im = Image.new("RGBA", (s, s), CLEAR)
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, s - 1, s - 1], fill=outer + (255,))
    m = (FRAME - FRAME_WINDOW)  # border width at 2x
    d.rectangle([m // 3, m // 3, s - 1 - m // 3, s - 1 - m // 3], fill=inner + (255,))
    d.rectangle([2 * m // 3, 2 * m // 3, s - 1 - 2 * m // 3, s - 1 - 2 * m // 3],
                fill=outer + (255,))
    if style == "ornate":
        for cx, cy in ((m // 2, m // 2), (s - m // 2, m // 2), (m // 2, s - m // 2),
                       (s - m // 2, s - m // 2)):
            d.ellipse([cx - 26, cy - 26, cx + 26, cy + 26], fill=inner + (255,))
            d.ellipse([cx - 12, cy - 12, cx + 12, cy + 12], fill=outer + (255,))
    elif style == "bamboo":
        for t in range(60, s - 40, 110):
            for x0, y0, x1, y1 in ((t, 0, t + 8, m), (t, s - m, t + 8, s),
                                   (0, t, m, t + 8), (s - m, t, s, t + 8)):
                d.rectangle([x0, y0, x1, y1], fill=outer + (255,))
    elif style == "pixels":
        colours = [(240, 96, 96), (252, 196, 48), (110, 196, 120), (90, 150, 230)]
        step = 20
        for i, t in enumerate(range(0, s, step)):
            c = colours[i % 4] + (255,)
            for x0, y0 in ((t, 0), (t, s - step), (0, t), (s - step, t)):
                d.rectangle([x0, y0, x0 + step - 1, y0 + step - 1], fill=c)
    # An opaque frame is a plain copy when drawn, where a frame with a hole would be blended.
    d.rectangle([m, m, s - 1 - m, s - 1 - m], fill=FRAME_MAT)
    return im.resize((FRAME, FRAME), Image.LANCZOS)


# The home screen's tabs: a white glyph on its own colour; the screen draws the tabs that
# are not selected in grey, so each needs colour of its own.
TABS = {
    "tab_catalogue": (home, (255, 122, 89, 255)), "tab_gallery": (gallery, (77, 150, 255, 255)),
    "tab_maker": (camera, (46, 196, 182, 255)), "tab_settings": (settings, (142, 108, 239, 255)),
}


# Rewards on light cards (the sign-in days, the reward pop-up) need a coloured ground.
BADGES = {
    "badge_fill": (fill_tool, (255, 138, 61, 255)), "badge_auto": (auto_tool, (142, 108, 239, 255)),
    "badge_painting": (gallery, (77, 150, 255, 255)),
}


def make_tab(draw_fn, colour, radius=120):
    out = Image.new("RGBA", (BIG, BIG), CLEAR)
    rrect(ImageDraw.Draw(out), [16, 16, BIG - 16, BIG - 16], radius, colour)
    glyph = make_icon(draw_fn).resize((BIG, BIG), Image.LANCZOS)
    out.alpha_composite(glyph.resize((BIG * 3 // 4, BIG * 3 // 4), Image.LANCZOS), (BIG // 8, BIG // 8))
    return out.resize((ICON, ICON), Image.LANCZOS)


# The settings switches: a pill, teal when on, grey when off; the knob is a separate node.
def make_toggle(colour):
    w, h = 120 * 4, 80 * 4
    out = Image.new("RGBA", (w, h), CLEAR)
    rrect(ImageDraw.Draw(out), [0, 0, w - 1, h - 1], h // 2, colour)
    return out.resize((120, 80), Image.LANCZOS)


# The start-up screen's mark: a small pixel heart, coloured cell by cell.
LOGO = ["..##...##..", ".####.####.", "###########", "###########", ".#########.",
        "..#######..", "...#####...", "....###....", ".....#....."]
LOGO_COLOURS = [(255, 122, 89, 255), (255, 170, 80, 255), (252, 196, 48, 255), (46, 196, 182, 255),
                (77, 150, 255, 255), (142, 108, 239, 255)]


def make_logo():
    cell, gap = 44, 6
    w, h = len(LOGO[0]) * cell, len(LOGO) * cell
    out = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(out)
    for y, row in enumerate(LOGO):
        for x, ch in enumerate(row):
            if ch == "#":
                colour = LOGO_COLOURS[(x + y) % len(LOGO_COLOURS)]
                rrect(d, [x * cell + gap // 2, y * cell + gap // 2, (x + 1) * cell - gap // 2, (y + 1) * cell - gap // 2], 8, colour)
    return out


# The point of a visitor's speech bubble: white, reaching down and left to the speaker.
def make_bubble_tail():
    w, h = 48 * 4, 32 * 4
    out = Image.new("RGBA", (w, h), CLEAR)
    ImageDraw.Draw(out).polygon([(w * 0.35, 0), (w, 0), (0, h)], fill=WHITE)
    return out.resize((48, 32), Image.LANCZOS)


# The maker's preview before the camera has shown anything: a sand-coloured square with a
# faint pixel grid and a camera outline, drawn in the preview's own size class.
def make_preview_empty():
    size = 256
    out = Image.new("RGBA", (size * 4, size * 4), (237, 230, 221, 255))
    d = ImageDraw.Draw(out)
    step = size * 4 // 16
    for t in range(step, size * 4, step):
        d.line([(t, 0), (t, size * 4)], fill=(228, 220, 210, 255), width=4)
        d.line([(0, t), (size * 4, t)], fill=(228, 220, 210, 255), width=4)
    glyph = Image.new("RGBA", (BIG, BIG), CLEAR)
    camera_body(ImageDraw.Draw(glyph))
    tint = Image.new("RGBA", (BIG, BIG), (206, 194, 180, 255))
    tint.putalpha(glyph.getchannel("A"))
    out.alpha_composite(tint.resize((size * 2, size * 2), Image.LANCZOS), (size, size))
    return out.resize((size, size), Image.LANCZOS)


def main():
    ui = os.path.join(ASSETS, "ui")
    os.makedirs(ui, exist_ok=True)
    for name, fn in ICONS.items():
        make_icon(fn).save(os.path.join(ui, name + ".png"), optimize=True)
    for name, (fn, colour) in TABS.items():
        make_tab(fn, colour).save(os.path.join(ui, name + ".png"), optimize=True)
    for name, (fn, colour) in BADGES.items():
        make_tab(fn, colour, radius=BIG // 2).save(os.path.join(ui, name + ".png"), optimize=True)
    make_toggle((46, 196, 182, 255)).save(os.path.join(ui, "toggle_on.png"), optimize=True)
    make_toggle((200, 200, 210, 255)).save(os.path.join(ui, "toggle_off.png"), optimize=True)
    make_logo().save(os.path.join(ui, "logo.png"), optimize=True)
    make_bubble_tail().save(os.path.join(ui, "bubble_tail.png"), optimize=True)
    make_preview_empty().save(os.path.join(ui, "preview_empty.png"), optimize=True)
    share_banner().save(os.path.join(ASSETS, "Textures", "share.png"), optimize=True)
    g = os.path.join(ASSETS, "Textures", "gallery")
    os.makedirs(g, exist_ok=True)
    for i in range(10):
        wall(*WALLS[i]).save(os.path.join(g, f"wall_{i + 1}.png"), optimize=True)
        floor(*FLOORS[i]).save(os.path.join(g, f"floor_{i + 1}.png"), optimize=True)
        frame(*FRAMES[i]).save(os.path.join(g, f"frame_{i + 1}.png"), optimize=True)


if __name__ == "__main__":
    main()
