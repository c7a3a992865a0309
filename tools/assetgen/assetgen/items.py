"""Small pictures: the building block, soil, trash, shop goods, the health bar, the wallet
badge and the program icon. Each is pixel art at a small size, doubled where the game
shows it larger than its pixels."""
from PIL import Image, ImageDraw

from . import canvas
from . import palette as pal

WHITE = (255, 255, 255, 255)


def _part(size, fn, ramp, light=(-1, -1)):
    return canvas.part(size, fn, ramp, light)


def block():
    """A salvaged concrete block with a rusty band: stacks edge to edge into a tower."""
    s = 32
    img = Image.new("RGBA", (s, s), pal.GREY[2] + (255,))
    d = ImageDraw.Draw(img)
    rng = canvas.rng("block")
    for _ in range(40):  # pitted concrete
        x, y = int(rng.integers(2, s - 2)), int(rng.integers(2, s - 2))
        d.point((x, y), fill=(pal.GREY[1] if rng.uniform() < 0.6 else pal.GREY[3]) + (255,))
    d.rectangle((0, 13, s - 1, 18), fill=pal.RUST[2] + (255,))  # a steel band
    d.line((0, 13, s - 1, 13), fill=pal.RUST[3] + (255,))
    d.line((0, 18, s - 1, 18), fill=pal.RUST[1] + (255,))
    for x in (5, 16, 27):  # rivets
        d.point((x, 15), fill=pal.RUST[4] + (255,))
        d.point((x, 16), fill=pal.RUST[0] + (255,))
    d.line((21, 4, 24, 8), fill=pal.GREY[1] + (255,))  # a crack
    d.line((24, 8, 23, 11), fill=pal.GREY[1] + (255,))
    # Bevel: lit top and left, dark bottom and right, black rim so stacked blocks read apart.
    d.line((1, 1, s - 2, 1), fill=pal.GREY[4] + (255,))
    d.line((1, 1, 1, s - 2), fill=pal.GREY[4] + (255,))
    d.line((2, s - 2, s - 2, s - 2), fill=pal.GREY[1] + (255,))
    d.line((s - 2, 2, s - 2, s - 2), fill=pal.GREY[1] + (255,))
    d.rectangle((0, 0, s - 1, s - 1), outline=pal.INK + (255,))
    return canvas.upscale(img, 4)


def soil():
    """Ground strip under the tower: a grass-and-litter crust over layered dirt; repeats sideways."""
    s = 32
    rng = canvas.rng("soil")
    img = Image.new("RGBA", (s, s), pal.EARTH[2] + (255,))
    d = ImageDraw.Draw(img)
    for y in range(s):
        for x in range(s):
            if y >= 6:
                band = pal.EARTH[1] if (y // 7) % 2 else pal.EARTH[2]
                d.point((x, y), fill=(band if rng.uniform() < 0.8 else pal.EARTH[3]) + (255,))
    for x in range(s):
        top = 2 + int(rng.integers(0, 3))
        d.line((x, top, x, 6), fill=pal.GREEN[2 if x % 3 else 3] + (255,))
        d.point((x, top), fill=pal.GREEN[4] + (255,))
        d.point((x, 7), fill=pal.GREEN[1] + (255,))
    for _ in range(5):  # buried scraps
        x, y = int(rng.integers(1, s - 4)), int(rng.integers(10, s - 2))
        d.rectangle((x, y, x + 2, y + 1), fill=[pal.RUST[2], pal.GLASS[2], pal.GREY[3]][_ % 3] + (255,))
    for y in range(0, 2):
        d.line((0, y, s - 1, y), fill=(0, 0, 0, 0))
    return canvas.upscale(img, 2)


def wood():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.polygon([(3, 20), (24, 6), (29, 12), (8, 27)], fill=WHITE), pal.ramp4(pal.WOOD, 0)),
        _part((s, s), lambda d: d.ellipse((23, 5, 30, 13), fill=WHITE), pal.ramp4(pal.WOOD, 1)),
    ])
    d = ImageDraw.Draw(img)
    d.line((8, 20, 22, 11), fill=pal.WOOD[1] + (255,))  # grain
    d.line((11, 22, 24, 13), fill=pal.WOOD[1] + (255,))
    for p in ((10, 18), (15, 19), (18, 14), (13, 23)):  # mould
        d.point(p, fill=pal.GREEN[3] + (255,))
    d.ellipse((25, 7, 28, 11), outline=pal.WOOD[1] + (255,))
    return canvas.outline(img)


def trash_bag():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.ellipse((4, 9, 28, 30), fill=WHITE), [(18, 22, 20), (30, 36, 32), (46, 54, 48), (80, 92, 82)]),
        _part((s, s), lambda d: d.polygon([(13, 10), (16, 3), (19, 10)], fill=WHITE), [(18, 22, 20), (30, 36, 32), (46, 54, 48), (80, 92, 82)]),
    ])
    d = ImageDraw.Draw(img)
    d.line((12, 9, 20, 9), fill=pal.SUNSET[3] + (255,), width=2)  # the tie
    d.line((9, 16, 12, 22), fill=(104, 118, 108, 255))  # plastic shine
    d.line((8, 18, 9, 21), fill=(104, 118, 108, 255))
    d.point((22, 25), fill=pal.SUNSET[2] + (255,))  # something orange poking out
    return canvas.outline(img)


def bottle():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: (d.rectangle((11, 12, 20, 29), fill=WHITE), d.polygon([(11, 12), (14, 6), (17, 6), (20, 12)], fill=WHITE),
                                 d.rectangle((14, 2, 17, 6), fill=WHITE)), pal.ramp4(pal.GLASS, 0)),
    ])
    d = ImageDraw.Draw(img)
    d.rectangle((11, 16, 20, 23), fill=pal.SUNSET[4] + (255,))  # the label
    d.line((11, 19, 20, 19), fill=pal.CLOTH_RED[2] + (255,))
    d.line((13, 13, 13, 28), fill=pal.GLASS[4] + (255,))  # shine
    d.rectangle((14, 1, 17, 2), fill=pal.GOLD[2] + (255,))
    return canvas.outline(img)


def can():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.rectangle((10, 8, 21, 27), fill=WHITE), pal.ramp4(pal.CLOTH_RED, 1)),
        _part((s, s), lambda d: d.ellipse((10, 5, 21, 10), fill=WHITE), pal.ramp4(pal.GREY, 2)),
        _part((s, s), lambda d: d.ellipse((10, 25, 21, 29), fill=WHITE), pal.ramp4(pal.GREY, 1)),
    ])
    d = ImageDraw.Draw(img)
    d.line((12, 14, 19, 18), fill=(240, 236, 226, 255))  # a white swoosh
    d.line((12, 15, 19, 19), fill=(240, 236, 226, 255))
    d.line((21, 12, 19, 16), fill=pal.CLOTH_RED[0] + (255,))  # a dent
    d.point((14, 7), fill=pal.INK + (255,))
    return canvas.outline(img)


def shoe():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.polygon([(4, 22), (6, 12), (14, 12), (18, 17), (27, 19), (29, 24), (4, 25)], fill=WHITE), pal.ramp4(pal.DENIM, 1)),
        _part((s, s), lambda d: d.rectangle((4, 24, 29, 27), fill=WHITE), pal.ramp4(pal.GREY, 2)),
    ])
    d = ImageDraw.Draw(img)
    for x in (11, 14, 17):  # laces
        d.line((x, 15, x + 2, 17), fill=(236, 232, 220, 255))
    d.line((20, 21, 27, 21), fill=pal.SUNSET[3] + (255,))  # a stripe
    return canvas.upscale(canvas.outline(img), 4)


def jacket():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.polygon([(8, 5), (13, 4), (16, 9), (19, 4), (24, 5), (30, 24), (26, 25), (24, 15), (24, 29), (8, 29), (8, 15), (6, 25), (2, 24)], fill=WHITE),
              pal.ramp4(pal.GREEN, 1)),
    ])
    d = ImageDraw.Draw(img)
    d.line((16, 9, 16, 28), fill=pal.GREEN[0] + (255,))  # zip
    for y in (13, 18, 23):
        d.point((16, y), fill=pal.GOLD[3] + (255,))
    d.rectangle((10, 19, 13, 21), outline=pal.GREEN[1] + (255,))  # pockets
    d.rectangle((19, 19, 22, 21), outline=pal.GREEN[1] + (255,))
    return canvas.upscale(canvas.outline(img), 4)


def phone():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.rounded_rectangle((9, 3, 22, 28), 2, fill=WHITE), pal.ramp4(pal.GREY, 0)),
    ])
    d = ImageDraw.Draw(img)
    d.rectangle((11, 6, 20, 23), fill=(52, 96, 112, 255))  # screen with a map and a pin
    d.line((11, 14, 20, 11), fill=(90, 150, 150, 255))
    d.line((14, 23, 17, 6), fill=(90, 150, 150, 255))
    d.rectangle((16, 12, 18, 14), fill=pal.SUNSET[3] + (255,))
    d.point((17, 15), fill=pal.SUNSET[3] + (255,))
    d.point((13, 8), fill=(170, 220, 220, 255))
    d.rectangle((14, 25, 17, 26), fill=pal.GREY[3] + (255,))
    return canvas.upscale(canvas.outline(img), 4)


def basket():
    s = 32
    img = canvas.stack((s, s), [
        _part((s, s), lambda d: d.arc((8, 2, 24, 20), 180, 360, fill=WHITE, width=2), pal.ramp4(pal.WOOD, 1)),
        _part((s, s), lambda d: d.polygon([(3, 12), (29, 12), (25, 29), (7, 29)], fill=WHITE), pal.ramp4(pal.WOOD, 1)),
    ])
    d = ImageDraw.Draw(img)
    for y in range(14, 29, 3):  # weave
        d.line((4 + (y - 12) // 4, y, 28 - (y - 12) // 4, y), fill=pal.WOOD[1] + (255,))
    for x in range(8, 26, 4):
        d.line((x, 13, x + (1 if x > 16 else -1), 28), fill=pal.WOOD[1] + (255,))
    d.line((3, 12, 29, 12), fill=pal.WOOD[4] + (255,), width=2)
    return canvas.upscale(canvas.outline(img), 4)


# ---- health bar: 128 x 25 art, four times bigger, so the image is 512 x 100 -------------

HB_W, HB_H, HB_K = 128, 25, 4
FILL_FROM, FILL_TO = 15, 125  # 30/256 and 250/256 of the width


def _heart(d, x, y):
    d.polygon([(x + 6, y + 13), (x, y + 6), (x, y + 3), (x + 3, y), (x + 6, y + 3), (x + 9, y), (x + 12, y + 3),
               (x + 12, y + 6)], fill=pal.CLOTH_RED[3] + (255,), outline=pal.INK + (255,))
    d.point([(x + 3, y + 3), (x + 2, y + 4)], fill=pal.CLOTH_RED[4] + (255,))


def health_background():
    img = canvas.new(HB_W, HB_H)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((FILL_FROM - 3, 5, HB_W - 1, 19), 3, fill=pal.RUST[1] + (255,), outline=pal.INK + (255,))
    d.rectangle((FILL_FROM, 8, FILL_TO - 1, 16), fill=(30, 20, 22, 255))  # the empty trough
    d.line((FILL_FROM, 8, FILL_TO - 1, 8), fill=(14, 10, 12, 255))
    for x in range(FILL_FROM - 2, HB_W - 2, 6):  # rivets on the rusty frame
        d.point((x, 6), fill=pal.RUST[3] + (255,))
        d.point((x, 18), fill=pal.RUST[0] + (255,))
    d.ellipse((0, 4, 16, 20), fill=pal.GREY[2] + (255,), outline=pal.INK + (255,))
    _heart(d, 2, 6)
    return canvas.upscale(img, HB_K)


def health_bar():
    """The fill: green at the top turning to darker green below, with a shine line."""
    img = canvas.new(HB_W, HB_H)
    d = ImageDraw.Draw(img)
    rows = [pal.GREEN[5], pal.GREEN[4], pal.GREEN[3], pal.GREEN[3], pal.GREEN[3], pal.GREEN[2], pal.GREEN[2], pal.GREEN[2],
            pal.GREEN[1]]
    for k, col in enumerate(rows):
        d.line((FILL_FROM, 8 + k, FILL_TO - 1, 8 + k), fill=col + (255,))
    for x in range(FILL_FROM + 3, FILL_TO, 8):  # segment marks
        d.line((x, 9, x, 16), fill=pal.GREEN[1] + (255,))
    return canvas.upscale(img, HB_K)


# ---- the add-to-wallet badge, with its own small lettering --------------------------------

_GLYPHS = {
    "A": ["010", "101", "111", "101", "101"], "D": ["110", "101", "101", "101", "110"],
    "T": ["111", "010", "010", "010", "010"], "O": ["010", "101", "101", "101", "010"],
    "W": ["10001", "10001", "10101", "10101", "01010"], "L": ["100", "100", "100", "100", "111"],
    "E": ["111", "100", "110", "100", "111"], " ": ["00", "00", "00", "00", "00"],
}


def text(d, x, y, s, color):
    for ch in s:
        g = _GLYPHS[ch]
        for j, row in enumerate(g):
            for i, bit in enumerate(row):
                if bit == "1":
                    d.point((x + i, y + j), fill=color)
        x += len(g[0]) + 1
    return x


def add_to_wallet():
    w, h = 72, 20
    img = canvas.new(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), 4, fill=(20, 20, 22, 255), outline=pal.GREY[3] + (255,))
    # A small wallet with cards peeking out.
    d.rectangle((5, 7, 10, 9), fill=pal.SUNSET[3] + (255,))
    d.rectangle((6, 5, 11, 8), fill=pal.GLASS[3] + (255,))
    d.rounded_rectangle((4, 8, 16, 15), 1, fill=pal.RUST[2] + (255,), outline=pal.RUST[0] + (255,))
    d.rectangle((13, 10, 16, 12), fill=pal.RUST[1] + (255,))
    d.point((14, 11), fill=pal.GOLD[3] + (255,))
    text(d, 20, 5, "ADD TO", (236, 236, 230, 255))
    text(d, 20, 11, "WALLET", (236, 236, 230, 255))
    return canvas.upscale(img, 4)


def icon_art():
    """16 x 16 emblem: a tower of three blocks on the garbage mountain against a sunset."""
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, 15, 15), 3, fill=pal.SUNSET[3] + (255,))
    d.rectangle((1, 1, 14, 3), fill=pal.SUNSET[1] + (255,))
    d.rectangle((1, 4, 14, 6), fill=pal.SUNSET[2] + (255,))
    d.point([(11, 8), (12, 8), (11, 9), (12, 9)], fill=pal.SUNSET[5] + (255,))  # the low sun
    d.polygon([(0, 15), (0, 12), (4, 10), (8, 11), (12, 9), (15, 11), (15, 15)], fill=pal.EARTH[1] + (255,))
    d.point([(2, 13), (6, 12), (10, 13), (13, 12), (4, 14)], fill=pal.RUST[3] + (255,))
    d.point([(8, 14), (12, 14)], fill=pal.GREEN[3] + (255,))
    for y in (2, 5, 8):  # three blocks, each lit on top
        d.rectangle((5, y, 9, y + 2), fill=pal.GREY[3] + (255,))
        d.line((5, y, 9, y), fill=pal.GREY[5] + (255,))
        d.line((5, y + 2, 9, y + 2), fill=pal.GREY[1] + (255,))
    d.rounded_rectangle((0, 0, 15, 15), 3, outline=pal.INK + (255,))
    return img


def icon_sizes():
    art = icon_art()
    return {n: art.resize((n, n), Image.NEAREST) for n in (16, 32, 48, 256)}
