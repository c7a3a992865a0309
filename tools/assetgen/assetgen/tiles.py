"""The terrain strip tile.png: one row of 16 x 16 cells.

Cell 1 is plain ground; it is drawn under every tile, unrotated, so it only has to repeat
seamlessly (its last row and column equal its first). Cells 2..5 hold garbage heaps in the
filled corners of each tile type at rotation 0, on a transparent background, and the game
turns them in quarter steps. A heap is the union of blobs centred on the filled corners.

Neighbouring tiles join without a seam because every pixel on a cell's border ring depends
only on which of the two corners of its edge are filled and on its distance from the
nearest corner: the same on every edge, read from either side, at every rotation.
"""
import numpy as np
from PIL import Image

from . import canvas
from . import palette as pal

N = 16
RADIUS = 18.0
THRESHOLD = 0.5

# Filled corners (top-left, top-right, bottom-right, bottom-left) per tile type at rotation 0.
CORNERS = {
    2: (False, False, True, False),
    3: (True, True, False, False),
    4: (True, True, True, True),
    5: (False, True, True, True),
}
_CORNER_AT = [(0.0, 0.0), (N, 0.0), (N, N), (0.0, N)]

# The heap's body, from its foot to its top: grimy browns going olive.
MOUND = [(44, 34, 28), (62, 50, 36), (80, 66, 44), (96, 84, 52), (112, 100, 62)]
# Pieces of refuse lying on a heap: shapes ('#' body, 'o' shine) and (body, shine) colours.
PIECES = 40
PIECE_SHAPES = [["##", "#o"], ["###", "#o#"], ["#o#"], ["#", "o", "#"], ["##", "##"], [".#.", "#o#", ".#."],
                ["####"], ["o#"]]
_RAW_PIECES = [((30, 34, 32), (86, 96, 90)),  # black bin bag
               (pal.WOOD[3], pal.WOOD[4]),  # cardboard
               (pal.CLOTH_RED[2], pal.SKY[5]),  # a red can
               (pal.GLASS[2], pal.GLASS[4]),  # a green bottle
               (pal.GREY[3], pal.GREY[5]),  # tin
               (pal.DENIM[2], pal.DENIM[4]),  # old cloth
               (pal.RUST[2], pal.RUST[4]),  # rusty scrap
               (pal.SUNSET[3], pal.SUNSET[5])]  # a scrap of orange plastic


def _grimy(c):
    """Dirt takes the edge off every colour on the heap."""
    return tuple(int(round(v + (m - v) * 0.45)) for v, m in zip(c, MOUND[1]))


PIECE_COLOURS = [(_grimy(a), _grimy(b)) for a, b in _RAW_PIECES]
# The fixed colours of heap pixels on the border ring, by distance from a corner: the same
# grit of mound tones as inside the heap, so the seams do not show. The neighbour mirrors
# them, so no refuse lies there: a piece would print the same cross at every tile corner.
RING = [MOUND[2], MOUND[0], MOUND[3], MOUND[1], MOUND[2], MOUND[3], MOUND[1], MOUND[2]]
RIM = pal.EARTH[0]
# Each edge read clockwise: its start corner, end corner and pixels.
_EDGES = [
    (0, 1, [(x, 0) for x in range(N)]),
    (1, 2, [(N - 1, y) for y in range(N)]),
    (2, 3, [(x, N - 1) for x in reversed(range(N))]),
    (3, 0, [(0, y) for y in reversed(range(N))]),
]
SHADOW = (20, 14, 12, 110)


def _phi(d):
    return max(0.0, 1.0 - d / RADIUS)


def _edge_filled(i, near, far):
    """Heap or not at index i of an edge read from a corner: only that edge's two corners count."""
    d1 = (0.25 + (i + 0.5) ** 2) ** 0.5
    d2 = (0.25 + (N - 0.5 - i) ** 2) ** 0.5
    return near * _phi(d1) + far * _phi(d2) >= THRESHOLD


def _ring_index(x, y):
    """For a border pixel: the corner it is measured from, the other corner of that edge, and
    its distance from the first (corners 0..3 clockwise from top-left)."""
    for start, end, pixels in _EDGES:
        if (x, y) in pixels[:N // 2]:
            return start, end, pixels.index((x, y))
        if (x, y) in pixels[N // 2:]:
            return end, start, N - 1 - pixels.index((x, y))
    raise ValueError((x, y))


def heap_mask(corners, rng):
    noise = rng.uniform(-0.18, 0.18, (N, N))
    noise = (noise + np.roll(noise, 1, 0) + np.roll(noise, 1, 1)) / 2.0
    mask = np.zeros((N, N), bool)
    for y in range(N):
        for x in range(N):
            if x in (0, N - 1) or y in (0, N - 1):
                a, b, i = _ring_index(x, y)
                mask[y, x] = _edge_filled(i, corners[a], corners[b])
                continue
            taper = 0.5 if min(x, y, N - 1 - x, N - 1 - y) == 1 else 1.0
            f = sum(_phi(((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5)
                    for c, (cx, cy) in zip(corners, _CORNER_AT) if c)
            mask[y, x] = f + noise[y, x] * taper >= THRESHOLD
    return mask


def _on_ring(x, y):
    return x in (0, N - 1) or y in (0, N - 1)


def heap_cell(kind):
    rng = canvas.rng(f"tile{kind}")
    corners = CORNERS[kind]
    mask = heap_mask(corners, rng)
    out = np.zeros((N, N, 4), np.uint8)
    # A grit of mound tones, darker towards the heap's foot. Depth is measured from the heap's
    # edge inside the cell only; beyond the cell the heap goes on as its border ring shows.
    depth = np.zeros((N, N), int)
    layer = np.pad(mask, 1, mode="edge")
    for _ in range(2):
        depth += layer[1:-1, 1:-1]
        layer = canvas.erode(layer)
    for y in range(N):
        for x in range(N):
            if mask[y, x]:
                tone = int(rng.integers(0, 4)) - (2 - depth[y, x])
                out[y, x] = (*MOUND[max(tone, 0)], 255)
    # Refuse lying on it: bags, boxes, cans, bottles, planks, a tyre. They are lit from
    # straight above (the game turns tiles, so no side may be the lit one) and cast a dark
    # pixel into the heap around them.
    taken = set()
    for _ in range(PIECES):
        shape = PIECE_SHAPES[int(rng.integers(0, len(PIECE_SHAPES)))]
        col, shine = PIECE_COLOURS[int(rng.integers(0, len(PIECE_COLOURS)))]
        h, w = len(shape), len(shape[0])
        x0, y0 = int(rng.integers(1, N - w)), int(rng.integers(1, N - h))
        if any((x, y) in taken for x in range(x0, x0 + w) for y in range(y0, y0 + h)):
            continue
        cells = [(x0 + i, y0 + j, ch) for j, row in enumerate(shape) for i, ch in enumerate(row) if ch != "."]
        if not all(mask[y, x] and not _on_ring(x, y) for x, y, _ in cells):
            continue
        for x, y, ch in cells:
            out[y, x] = (*(shine if ch == "o" else col), 255)
            taken.add((x, y))
        for x, y, _ in cells:
            for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                nx, ny = x + dx, y + dy
                if (nx, ny, "#") not in cells and (nx, ny, "o") not in cells and mask[ny, nx] and not _on_ring(nx, ny):
                    if tuple(out[ny, nx, :3]) in MOUND:
                        out[ny, nx] = (*MOUND[0], 255)
    # Dark rim where heap meets ground inside the cell; a soft shadow on the ground beside it.
    inner = canvas.erode(mask)
    near = canvas.dilate(mask)
    for y in range(1, N - 1):
        for x in range(1, N - 1):
            if mask[y, x] and not inner[y, x]:
                out[y, x] = (*RIM, 255)
            elif not mask[y, x] and near[y, x]:
                out[y, x] = SHADOW
    # The border ring: fixed colours by distance from the corner, rim and shadow decided only
    # along the edge, so both sides of a seam draw the same pixels.
    for start, end, pixels in _EDGES:
        filled = [_edge_filled(p, corners[start], corners[end]) for p in range(N)]
        for p, (x, y) in enumerate(pixels):
            nbrs = [filled[q] for q in (p - 1, p + 1) if 0 <= q < N]
            if filled[p]:
                out[y, x] = (*(RIM if not all(nbrs) else RING[min(p, N - 1 - p)]), 255)
            else:
                out[y, x] = SHADOW if any(nbrs) else (0, 0, 0, 0)
    return Image.fromarray(out, "RGBA")


def ground_cell():
    """Packed earth with pebbles and stains, repeating with period 15 and its first row and
    column copied to the far side."""
    rng = canvas.rng("ground")
    p = N - 1
    v = rng.uniform(0, 1, (p, p))
    for _ in range(2):
        v = (v + np.roll(v, 1, 0) + np.roll(v, -1, 0) + np.roll(v, 1, 1) + np.roll(v, -1, 1)) / 5
    v = (v - v.min()) / (v.max() - v.min())
    steps = [pal.EARTH[1], pal.EARTH[2], pal.EARTH[2], pal.EARTH[3]]
    out = np.zeros((p, p, 3), np.uint8)
    for y in range(p):
        for x in range(p):
            out[y, x] = steps[min(3, int(v[y, x] * 4))]
    # Pebbles lit on top and a damp stain, kept faint: a bold mark would repeat every tile.
    for _ in range(4):
        x, y = int(rng.integers(0, p)), int(rng.integers(0, p))
        out[y, x] = pal.EARTH[3]
        out[(y + 1) % p, x] = pal.EARTH[1]
    x, y = int(rng.integers(0, p)), int(rng.integers(0, p))
    out[y, x] = out[y, (x + 1) % p] = pal.EARTH[1]
    full = np.zeros((N, N, 4), np.uint8)
    full[:, :, 3] = 255
    full[:p, :p, :3] = out
    full[p, :p, :3] = out[0]
    full[:p, p, :3] = out[:, 0]
    full[p, p, :3] = out[0, 0]
    return Image.fromarray(full, "RGBA")


def tile_strip():
    strip = canvas.new(N * 6, N)
    # Cell 0 is never drawn by the game; it holds the ground too so the strip reads whole.
    strip.alpha_composite(ground_cell(), (0, 0))
    strip.alpha_composite(ground_cell(), (N, 0))
    for kind in range(2, 6):
        strip.alpha_composite(heap_cell(kind), (N * kind, 0))
    return strip
