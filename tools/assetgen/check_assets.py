#!/usr/bin/python3
"""Checks the committed pictures and sounds against what the game's code relies on.

    tools/assetgen/check_assets.py ASSETS_DIR

Prints one line per failed rule and exits 1 if any failed. The rules are the contracts
between the files and the code: sheet cell grids, the tile strip joining without seams at
every rotation, the health bar's fill span, the message pictures' aspect, the icon's sizes,
and for the sounds their lengths, the music's seamless loop and the effects' levels.
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image

RATE = 44100

# ---- pictures ----------------------------------------------------------------------------

# Sprite sheets: cell side, rows that must hold at least this many drawn cells.
SHEETS = {
    "main_ch.png": (96, {0: 8, 1: 8, 2: 8}),
    "zombie.png": (32, {1: 8, 2: 3}),
    "mosquito.png": (64, {0: 7}),
    "explosion.png": (64, {0: 12}),
    "portal.png": (64, {0: 8}),
}
# Pictures the game cuts a top-left square from, with that square's side.
CUT_FROM_CORNER = {"arrow.png": 64, "block.png": 128, "soil.png": 32, "wood.png": 32, "bag.png": 32,
                   "bottle.png": 32, "can.png": 32}
FULL_WINDOW = ["cover.jpg", "home.png", "grey_sky.jpg", "office.jpg"]
MESSAGES = ["shipping.jpg", "pollution.jpg", "suffer.jpg", "lesswaste.jpg"]
PICTURES = ["ghost.png", "job.png", "wife.png", "richman.png", "officeboy.png", "shoe.png", "jacket.png",
            "phone.png", "basket.png", "add_to_wallet.png", "sixlayer.png", "towerdemo.png", "zombie_image.png",
            "mosquite_image.png", "portal_image.png", "icon.png", "health_background.png", "health_bar.png"]
ICON_SIZES = {16, 32, 48, 256}

# Tiles: open sockets at rotation 0 (sockets clockwise from the top edge's right half), and the
# pairs of sockets that face each other across a right edge and across a bottom edge.
TILE = 16
OPEN = {1: [], 2: [2, 3], 3: [0, 1, 6, 7], 4: list(range(8)), 5: [0, 1, 2, 3, 4, 5]}
CATALOGUE = [(1, 0)] + [(t, r) for t in range(2, 6) for r in range(4)]
FACING_RIGHT = [(1, 6), (2, 5)]
FACING_DOWN = [(3, 0), (4, 7)]
# The corner pixel of each corner pair and the socket that marks it filled.
CORNER_PIXELS = {0: (TILE - 1, 0), 2: (TILE - 1, TILE - 1), 4: (0, TILE - 1), 6: (0, 0)}


def sockets(kind, rotation):
    return {(s + 2 * rotation) % 8 for s in OPEN[kind]}


def _rgba(path):
    return np.asarray(Image.open(path).convert("RGBA"))


def _drawn(cell):
    return bool((cell[:, :, 3] > 0).any())


def check_sheet(a, name, side, rows):
    errors = []
    h, w = a.shape[:2]
    if w % side or h % side:
        errors.append(f"{name}: {w} x {h} is not a grid of {side} x {side} cells")
        return errors
    for row, need in rows.items():
        if (row + 1) * side > h:
            errors.append(f"{name}: no row {row}")
            continue
        cells = [a[row * side:(row + 1) * side, c * side:(c + 1) * side] for c in range(w // side)]
        drawn = sum(_drawn(c) for c in cells)
        if drawn < need or not all(_drawn(c) for c in cells[:need]):
            errors.append(f"{name}: row {row} has {drawn} drawn cells, the game plays the first {need}")
    return errors


def composed_tiles(strip):
    """Every catalogue tile as the game draws it: plain ground, and over it the tile's cell
    turned by its rotation in quarter turns clockwise."""
    ground = Image.fromarray(strip[:, TILE:2 * TILE])
    out = {}
    for kind, rotation in CATALOGUE:
        img = ground.copy()
        if kind > 1:
            cell = Image.fromarray(strip[:, kind * TILE:(kind + 1) * TILE])
            img.alpha_composite(cell.rotate(-90 * rotation))
        out[(kind, rotation)] = np.asarray(img)
    return out


def check_tiles(strip):
    errors = []
    if strip.shape[0] != TILE or strip.shape[1] < 6 * TILE or strip.shape[1] % TILE:
        return [f"tile.png: {strip.shape[1]} x {strip.shape[0]} is not a row of at least six 16 x 16 cells"]
    if not (strip[:, TILE:2 * TILE, 3] == 255).all():
        errors.append("tile.png: the plain ground cell has see-through pixels")
    for kind in range(2, 6):
        cell = strip[:, kind * TILE:(kind + 1) * TILE]
        for socket, (x, y) in CORNER_PIXELS.items():
            filled = socket in OPEN[kind]
            if (cell[y, x, 3] == 255) != filled:
                errors.append(f"tile.png: type {kind} {'lacks' if filled else 'has'} garbage in the corner at ({x}, {y})")
    tiles = composed_tiles(strip)
    for a in CATALOGUE:
        for b in CATALOGUE:
            sa, sb = sockets(*a), sockets(*b)
            if all((p in sa) == (q in sb) for p, q in FACING_RIGHT):
                if not np.array_equal(tiles[a][:, -1], tiles[b][:, 0]):
                    errors.append(f"tile.png: seam between {a} and {b} on its right")
            if all((p in sa) == (q in sb) for p, q in FACING_DOWN):
                if not np.array_equal(tiles[a][-1], tiles[b][0]):
                    errors.append(f"tile.png: seam between {a} and {b} below it")
    return errors


def check_health_bar(bar, background):
    errors = []
    for name, a in (("health_bar.png", bar), ("health_background.png", background)):
        if a.shape[0] != 100:
            errors.append(f"{name}: {a.shape[0]} pixels high, the field clips it at 100")
    w = bar.shape[1]
    cols = np.nonzero((bar[:, :, 3] > 0).any(axis=0))[0]
    lo, hi = 30 * w / 256, 250 * w / 256
    if not len(cols):
        return errors + ["health_bar.png: empty"]
    inside = ((cols >= lo - 0.5) & (cols < hi + 0.5)).all()
    covered = len(cols) >= 0.97 * (hi - lo)
    if not inside or not covered:
        errors.append(f"health_bar.png: fill spans columns {cols[0]}..{cols[-1]}, the field shows {lo:.0f}..{hi:.0f}")
    if background.shape[1] != w:
        errors.append("health_background.png and health_bar.png differ in width")
    return errors


def check_images(folder):
    errors = []
    path = lambda n: os.path.join(folder, n)
    names = list(SHEETS) + list(CUT_FROM_CORNER) + FULL_WINDOW + MESSAGES + PICTURES + ["tile.png", "icon.ico"]
    missing = [n for n in names if not os.path.exists(path(n))]
    errors += [f"{n}: missing" for n in missing]
    have = lambda n: n not in missing
    for name, (side, rows) in SHEETS.items():
        if have(name):
            errors += check_sheet(_rgba(path(name)), name, side, rows)
    for name, side in CUT_FROM_CORNER.items():
        if have(name):
            a = _rgba(path(name))
            if a.shape[0] < side or a.shape[1] < side or not _drawn(a[:side, :side]):
                errors.append(f"{name}: nothing drawn in its top-left {side} x {side}")
    if have("block.png") and not (_rgba(path("block.png"))[:128, :128, 3] == 255).all():
        errors.append("block.png: see-through pixels in the block; stacked blocks would show gaps")
    if have("arrow.png"):
        a = _rgba(path("arrow.png"))[:64, :64]
        rows = np.nonzero((a[:, :, 3] > 0).any(axis=1))[0]
        top = np.nonzero(a[rows[0], :, 3] > 0)[0] if len(rows) else np.array([])
        if not len(rows) or rows[0] > 8 or not 26 <= top.mean() <= 38:
            errors.append("arrow.png: its tip is not at the top middle, it does not point up")
    for name in FULL_WINDOW:
        if have(name):
            w, h = Image.open(path(name)).size
            if w < 1280 or h < 720:
                errors.append(f"{name}: {w} x {h} is smaller than the 1280 x 720 window it covers")
    for name in MESSAGES:
        if have(name) and Image.open(path(name)).size != (640, 427):
            errors.append(f"{name}: {Image.open(path(name)).size}, the ending lays it out as 640 x 427")
    for name in PICTURES:
        if have(name) and not _drawn(_rgba(path(name))):
            errors.append(f"{name}: nothing drawn")
    if have("tile.png"):
        errors += check_tiles(_rgba(path("tile.png")))
    if have("health_bar.png") and have("health_background.png"):
        errors += check_health_bar(_rgba(path("health_bar.png")), _rgba(path("health_background.png")))
    if have("icon.ico"):
        sizes = {s[0] for s in Image.open(path("icon.ico")).info.get("sizes", set())}
        if not ICON_SIZES <= sizes:
            errors.append(f"icon.ico: holds {sorted(sizes)}, the window needs {sorted(ICON_SIZES)}")
    return errors


# ---- sounds ------------------------------------------------------------------------------

# Length in seconds of every sound, and the volume the game plays it at.
SOUNDS = {
    "traversing.mp3": (64.0, 0.3),
    "allegro.mp3": (48.79, 1.0),
    "zombie.mp3": (0.9, 0.1),
    "mosquito.mp3": (1.6, 0.2),
    "explosion.mp3": (1.8, 0.05),
    "footstep.mp3": (0.2, 0.2),
}
EFFECTS = ["zombie.mp3", "mosquito.mp3", "explosion.mp3"]
LENGTH_SLACK = 0.005
LOOP_JUMP = 0.02  # the largest step allowed where the music's end meets its start
QUIETEST_EFFECT_DB = 12.0  # an effect may sit this far under the music and still be heard


def decode(path):
    """Samples in -1..1 of a mono MP3 (the generator writes mono). The encoder's own decoder
    reads the gapless header, so the result has exactly the length that was encoded."""
    raw = subprocess.run(["lame", "--quiet", "--decode", "-t", path, "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0


def loudness(x, window=0.3):
    """Short-term loudness: RMS over the loudest 0.3 s."""
    n = int(window * RATE)
    if len(x) <= n:
        return float(np.sqrt(np.mean(x ** 2)))
    c = np.concatenate([[0.0], np.cumsum(x ** 2)])
    return float(np.sqrt(np.max(c[n:] - c[:-n]) / n))


def loop_jump(x):
    return abs(float(x[-1]) - float(x[0]))


def check_audio(folder):
    errors = []
    decoded = {}
    for name, (seconds, _) in SOUNDS.items():
        p = os.path.join(folder, name)
        if not os.path.exists(p):
            errors.append(f"{name}: missing")
            continue
        try:
            x = decode(p)
        except subprocess.CalledProcessError as e:
            errors.append(f"{name}: does not decode ({e.stderr.decode(errors='replace').strip()})")
            continue
        decoded[name] = x
        length = len(x) / RATE
        if abs(length - seconds) > LENGTH_SLACK:
            errors.append(f"{name}: {length:.3f} s long, expected {seconds} s")
        if np.max(np.abs(x)) >= 32767 / 32768:
            errors.append(f"{name}: clips")
    if "traversing.mp3" in decoded:
        jump = loop_jump(decoded["traversing.mp3"])
        if jump > LOOP_JUMP:
            errors.append(f"traversing.mp3: jumps by {jump:.3f} where the loop starts again")
        music = loudness(decoded["traversing.mp3"]) * SOUNDS["traversing.mp3"][1]
        for name in EFFECTS:
            if name in decoded:
                heard = loudness(decoded[name]) * SOUNDS[name][1]
                db = 20 * np.log10(max(heard, 1e-9) / music)
                if db > 0 or db < -QUIETEST_EFFECT_DB:
                    errors.append(f"{name}: heard {db:+.1f} dB against the music, wanted between "
                                  f"-{QUIETEST_EFFECT_DB:.0f} and 0 dB")
    return errors


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    errors = check_images(os.path.join(folder, "images")) + check_audio(os.path.join(folder, "audio"))
    for e in errors:
        print(e)
    if errors:
        sys.exit(1)
    print(f"assets: all rules hold in {folder}")


if __name__ == "__main__":
    main()
