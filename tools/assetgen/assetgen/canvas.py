"""Pixel drawing helpers shared by every picture.

A picture is built from flat-coloured parts (PIL primitives, never anti-aliased), each part
shaded by its own silhouette (light comes from the top left), then outlined as a whole.
Everything is exact integer work, so the same code always gives the same pixels.
"""
import numpy as np
from PIL import Image, ImageDraw

from . import palette as pal


def new(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), fill)


def mask_of(img):
    return np.asarray(img)[:, :, 3] > 0


def shift(mask, dx, dy):
    """The mask moved by (dx, dy); what moves in from outside is empty."""
    out = np.zeros_like(mask)
    h, w = mask.shape
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = mask[ys, xs]
    return out


def dilate(mask):
    return mask | shift(mask, 1, 0) | shift(mask, -1, 0) | shift(mask, 0, 1) | shift(mask, 0, -1)


def erode(mask):
    return mask & shift(mask, 1, 0) & shift(mask, -1, 0) & shift(mask, 0, 1) & shift(mask, 0, -1)


def paint(img, mask, color):
    """Sets every pixel of the mask to an opaque colour."""
    a = np.asarray(img).copy()
    a[mask] = (*color[:3], 255 if len(color) == 3 else color[3])
    return Image.fromarray(a, "RGBA")


def part(size, draw_fn, ramp, light=(-1, -1), soft=2):
    """One shaded body part: draw_fn(ImageDraw) draws the silhouette in any colour, and the
    part is filled with ramp[2], lit on the edges that face the light and darkened on the
    far side (two steps deep), which gives round forms without painting each one by hand."""
    w, h = size
    sil = new(w, h)
    draw_fn(ImageDraw.Draw(sil))
    m = mask_of(sil)
    out = np.zeros((h, w, 4), np.uint8)
    out[m] = (*ramp[2], 255)
    lx, ly = light
    far2 = m & ~shift(m, lx * soft, ly * soft)
    far1 = m & ~shift(m, lx, ly)
    near = m & ~shift(m, -lx, -ly)
    out[far2] = (*ramp[1], 255)
    out[near & ~far1] = (*ramp[3], 255)
    out[far1] = (*ramp[0], 255)
    return Image.fromarray(out, "RGBA")


def stack(size, layers):
    img = new(*size)
    for layer in layers:
        img.alpha_composite(layer)
    return img


def outline(img, color=pal.INK):
    """A one-pixel outline around the picture's silhouette (outside it, four-connected)."""
    m = mask_of(img)
    ring = dilate(m) & ~m
    return paint(img, ring, color)


def upscale(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def sheet(cells, cell_w, cell_h, cols=None):
    """Lays rows of frames out as a sprite sheet: cells is a list of rows, each a list of
    images of the cell size."""
    cols = cols or max(len(r) for r in cells)
    out = new(cols * cell_w, len(cells) * cell_h)
    for j, row in enumerate(cells):
        for i, c in enumerate(row):
            out.alpha_composite(c, (i * cell_w, j * cell_h))
    return out


def rng(name):
    """A random source fixed by name, so each picture has its own repeatable noise."""
    seed = sum((i + 1) * ord(c) for i, c in enumerate(name)) * 7919 + len(name)
    return np.random.default_rng(seed)
