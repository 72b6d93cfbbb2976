"""Turning large artwork into small colour-by-number pictures, and writing them.

Every picture the game ships must obey the board's rules: alpha is 0 or 255 and
nothing else, pure opaque white never appears (the board would skip it), no two
palette colours are so close that a player cannot tell their buttons apart, no
single pixel stands alone as a leftover of anti-aliasing, and no colour is so rare
that its palette button stands for a stray pixel or two.
"""
import numpy as np
from PIL import Image

OFF_WHITE = (250, 250, 246)

# Below this CIELAB distance two palette colours read as "the same" on a phone.
MIN_DELTA_E = 10.0

# A colour with fewer cells than this is noise, not a part of the picture.
MIN_CELLS = 4


def srgb_to_lab(rgb):
    """rgb: (..., 3) array of 0..255 values -> (..., 3) CIELAB (D65)."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124564, 0.3575761, 0.1804375],
                  [0.2126729, 0.7151522, 0.0721750],
                  [0.0193339, 0.1191920, 0.9503041]])
    xyz = c @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16,
                     500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def kmeans_lab(pixels, k, iterations=30, seed=1):
    """Deterministic k-means (k-means++ start) in CIELAB.

    pixels: (n, 3) uint8 RGB. Returns (labels, centres_rgb) where centres are the
    mean RGB of their members, so the palette holds colours the artwork really has.
    """
    rng = np.random.default_rng(seed)
    lab = srgb_to_lab(pixels)
    n = len(lab)
    k = min(k, len(np.unique(pixels, axis=0)))
    centres = [lab[rng.integers(n)]]
    for _ in range(1, k):
        d = np.min([np.sum((lab - c) ** 2, axis=1) for c in centres], axis=0)
        if d.sum() == 0:
            break
        centres.append(lab[rng.choice(n, p=d / d.sum())])
    centres = np.array(centres)
    for _ in range(iterations):
        d = np.sum((lab[:, None, :] - centres[None, :, :]) ** 2, axis=2)
        labels = np.argmin(d, axis=1)
        moved = np.array([lab[labels == i].mean(axis=0) if np.any(labels == i)
                          else centres[i] for i in range(len(centres))])
        if np.allclose(moved, centres):
            break
        centres = moved
    d = np.sum((lab[:, None, :] - centres[None, :, :]) ** 2, axis=2)
    labels = np.argmin(d, axis=1)
    rgb = np.array([pixels[labels == i].mean(axis=0) if np.any(labels == i)
                    else [0, 0, 0] for i in range(len(centres))])
    return labels, np.clip(np.round(rgb), 0, 255).astype(np.uint8)


def merge_close_colours(labels, palette, min_delta=MIN_DELTA_E):
    """Fold together palette entries closer than min_delta (the rarer one joins
    the more common one) until every pair is clearly distinct."""
    labels = labels.copy()
    palette = palette.astype(np.int32)
    while True:
        used = np.unique(labels)
        if len(used) < 2:
            break
        lab = srgb_to_lab(palette[used])
        d = np.sqrt(np.sum((lab[:, None] - lab[None, :]) ** 2, axis=2))
        np.fill_diagonal(d, np.inf)
        i, j = np.unravel_index(np.argmin(d), d.shape)
        if d[i, j] >= min_delta:
            break
        a, b = used[i], used[j]
        if np.sum(labels == a) < np.sum(labels == b):
            a, b = b, a
        labels[labels == b] = a
    return labels, palette


def despeckle(grid, passes=3):
    """grid: 2-D int array of labels (-1 = transparent). A cell none of whose
    eight neighbours shares its label is a speck: give it the label most of its
    neighbours have."""
    h, w = grid.shape
    g = grid.copy()
    outside = -2  # beyond the picture's edge: no vote, so edge cells keep a colour
    for _ in range(passes):
        changed = False
        padded = np.pad(g, 1, constant_values=outside)
        out = g.copy()
        for y in range(h):
            for x in range(w):
                me = g[y, x]
                around = [padded[y + dy, x + dx] for dy in (0, 1, 2)
                          for dx in (0, 1, 2) if (dy, dx) != (1, 1)]
                around = [v for v in around if v != outside]
                if me in around:
                    continue
                values, counts = np.unique(around, return_counts=True)
                best = values[np.argmax(counts)]
                if best != me:
                    out[y, x] = best
                    changed = True
        g = out
        if not changed:
            break
    return g


def absorb_rare_colours(grid, palette, min_cells=MIN_CELLS):
    """Give every cell of a colour with fewer than min_cells cells the colour of
    the neighbour (eight around) closest to it in CIELAB, so a highlight joins
    what it shines on; a cell with no usable neighbour takes the closest common
    colour of the whole picture. Repeats until no rare colour is left."""
    g = grid.copy()
    lab = srgb_to_lab(np.asarray(palette)[:, :3])
    h, w = g.shape
    while True:
        used, counts = np.unique(g[g >= 0], return_counts=True)
        rare = set(used[counts < min_cells].tolist())
        if not rare or len(rare) == len(used):
            return g
        common = [c for c in used.tolist() if c not in rare]
        # The rarest colour first: its cells may make another colour common enough.
        victim = min(rare, key=lambda c: (counts[used.tolist().index(c)], c))
        padded = np.pad(g, 1, constant_values=-1)
        for y, x in zip(*np.nonzero(g == victim)):
            around = {int(v) for v in padded[y:y + 3, x:x + 3].ravel()
                      if v >= 0 and v not in rare}
            choices = sorted(around) or common
            g[y, x] = min(choices, key=lambda c: (np.sum((lab[c] - lab[victim]) ** 2), c))


def fix_whites(palette):
    """Pure (and nearly pure) white would be unpaintable; use the off-white."""
    p = palette.copy()
    for i, c in enumerate(p):
        if min(c[:3]) >= 248:
            p[i, :3] = OFF_WHITE
    return p


def labels_to_image(grid, palette):
    h, w = grid.shape
    out = np.zeros((h, w, 4), dtype=np.uint8)
    opaque = grid >= 0
    out[opaque, :3] = palette[grid[opaque]][:, :3]
    out[opaque, 3] = 255
    return Image.fromarray(out, "RGBA")


def reduce_artwork(big, size, colours, margin=1):
    """big: RGBA artwork, any size, subject on transparency. Returns a size x size
    RGBA picture obeying the rules above."""
    box = big.getbbox()
    art = big.crop(box)
    side = max(art.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(art, ((side - art.width) // 2, (side - art.height) // 2))
    inner = size - 2 * margin
    # Box filtering averages every source pixel once; Pillow premultiplies alpha
    # for RGBA, so transparent surroundings do not darken the edges.
    small = square.resize((inner, inner), Image.BOX)
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    canvas.paste(small, (margin, margin))
    a = np.asarray(canvas).copy()
    opaque = a[..., 3] >= 128
    grid = np.full((size, size), -1, dtype=np.int64)
    if opaque.any():
        labels, palette = kmeans_lab(a[opaque][:, :3], colours)
        labels, palette = merge_close_colours(labels, fix_whites(palette))
        grid[opaque] = labels
    else:
        palette = np.zeros((1, 3), dtype=np.int32)
    return clean(grid, palette), palette


def clean(grid, palette, rounds=10):
    """Despeckle and absorb rare colours until neither changes anything: taking
    away a speck can leave its colour rare."""
    for _ in range(rounds):
        cleaned = absorb_rare_colours(despeckle(grid), palette)
        if np.array_equal(cleaned, grid):
            break
        grid = cleaned
    return grid


def check_picture(img):
    """Raise when a picture breaks a rule the board depends on."""
    a = np.asarray(img.convert("RGBA"))
    alpha = set(np.unique(a[..., 3]).tolist())
    if not alpha <= {0, 255}:
        raise ValueError(f"partial alpha {sorted(alpha)}")
    opaque = a[a[..., 3] == 255][:, :3]
    if len(opaque) and np.any(np.all(opaque == 255, axis=1)):
        raise ValueError("pure white pixel")
    colours, counts = np.unique(opaque, axis=0, return_counts=True)
    if len(colours) and counts.min() < MIN_CELLS:
        raise ValueError(f"colour {tuple(colours[np.argmin(counts)].tolist())} "
                         f"has only {counts.min()} cells")
    key = np.where(a[..., 3] == 255, (a[..., 0].astype(np.int64) << 16)
                   | (a[..., 1].astype(np.int64) << 8) | a[..., 2], -1)
    padded = np.pad(key, 1, constant_values=-1)
    h, w = key.shape
    alike = sum((padded[1 + dy:1 + dy + h, 1 + dx:1 + dx + w] == key)
                for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dy, dx) != (0, 0))
    specks = np.argwhere((key >= 0) & (alike == 0))
    if len(specks):
        y, x = specks[0]
        raise ValueError(f"cell at row {y}, column {x} (from the top) stands alone")
    if len(colours) > 1:
        lab = srgb_to_lab(colours)
        d = np.sqrt(np.sum((lab[:, None] - lab[None, :]) ** 2, axis=2))
        np.fill_diagonal(d, np.inf)
        if d.min() < MIN_DELTA_E:
            raise ValueError(f"two colours only {d.min():.1f} apart")
    return len(colours)
