"""Turning large artwork into small colour-by-number pictures, and writing them.

Every picture the game ships must obey the board's rules: alpha is 0 or 255 and
nothing else, pure opaque white never appears (the board would skip it), no two
palette colours are so close that a player cannot tell their buttons apart, and
no single pixel stands alone as a leftover of anti-aliasing.
"""
import numpy as np
from PIL import Image

OFF_WHITE = (250, 250, 246)

# Below this CIELAB distance two palette colours read as "the same" on a phone.
MIN_DELTA_E = 10.0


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
    for _ in range(passes):
        changed = False
        padded = np.pad(g, 1, constant_values=-1)
        out = g.copy()
        for y in range(h):
            for x in range(w):
                me = g[y, x]
                around = [padded[y + dy, x + dx] for dy in (0, 1, 2)
                          for dx in (0, 1, 2) if (dy, dx) != (1, 1)]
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
    return despeckle(grid), palette


def check_picture(img):
    """Raise when a picture breaks a rule the board depends on."""
    a = np.asarray(img.convert("RGBA"))
    alpha = set(np.unique(a[..., 3]).tolist())
    if not alpha <= {0, 255}:
        raise ValueError(f"partial alpha {sorted(alpha)}")
    opaque = a[a[..., 3] == 255][:, :3]
    if len(opaque) and np.any(np.all(opaque == 255, axis=1)):
        raise ValueError("pure white pixel")
    colours = np.unique(opaque, axis=0)
    if len(colours) > 1:
        lab = srgb_to_lab(colours)
        d = np.sqrt(np.sum((lab[:, None] - lab[None, :]) ** 2, axis=2))
        np.fill_diagonal(d, np.inf)
        if d.min() < MIN_DELTA_E:
            raise ValueError(f"two colours only {d.min():.1f} apart")
    return len(colours)
