"""Bust portraits shown beside the dialogue: 64 x 80 pixels, drawn at their own size (the
office scene shows them at a fixed scale of their pixels)."""
from PIL import ImageDraw

from . import canvas
from . import palette as pal

PW, PH = 64, 80
WHITE = (255, 255, 255, 255)
SIZE = (PW, PH)


def _p(fn, ramp):
    return canvas.part(SIZE, fn, ramp)


def _face(img, eye_y, brow, mouth, skin, eye=pal.INK, bags=False):
    """Eyes, brows, nose and mouth on a face centred at x = 32. brow: 'sad', 'flat' or
    'smug'; mouth: 'sad', 'flat', 'grin' or 'o'."""
    d = ImageDraw.Draw(img)
    for cx in (25, 38):
        d.rectangle((cx, eye_y, cx + 1, eye_y + 2), fill=eye + (255,))
        d.point((cx, eye_y), fill=(236, 236, 230, 255))
        if bags:
            d.line((cx - 1, eye_y + 4, cx + 2, eye_y + 4), fill=skin[0] + (255,))
    brows = {"sad": [((23, eye_y - 3), (27, eye_y - 5)), ((37, eye_y - 5), (41, eye_y - 3))],
             "flat": [((23, eye_y - 4), (27, eye_y - 4)), ((37, eye_y - 4), (41, eye_y - 4))],
             "smug": [((23, eye_y - 5), (27, eye_y - 3)), ((37, eye_y - 3), (41, eye_y - 5))]}[brow]
    for a, b in brows:
        d.line((a, b), fill=pal.HAIR[1] + (255,), width=1)
    d.line((32, eye_y + 3, 31, eye_y + 8), fill=skin[0] + (255,))  # nose
    d.point((33, eye_y + 8), fill=skin[0] + (255,))
    my = eye_y + 12
    if mouth == "sad":
        d.line((28, my + 1, 30, my, 34, my, 36, my + 1), fill=pal.CLOTH_RED[0] + (255,))
    elif mouth == "flat":
        d.line((29, my, 35, my), fill=pal.CLOTH_RED[0] + (255,))
    elif mouth == "grin":
        d.line((27, my - 1, 29, my + 1, 35, my + 1, 37, my - 1), fill=pal.CLOTH_RED[0] + (255,))
        d.line((30, my, 34, my), fill=(236, 232, 220, 255))
    else:
        d.ellipse((30, my - 1, 34, my + 2), fill=pal.CLOTH_RED[0] + (255,))


def job():
    skin = pal.ramp4(pal.SKIN, 0)
    layers = [
        _p(lambda d: d.polygon([(4, 80), (8, 60), (20, 52), (44, 52), (56, 60), (60, 80)], fill=WHITE), pal.ramp4(pal.SHIRT, 0)),
        _p(lambda d: d.polygon([(26, 52), (38, 52), (32, 64)], fill=WHITE), [pal.SKY[2], pal.SKY[3], pal.SKY[4], pal.SKY[5]]),
        _p(lambda d: d.rectangle((27, 44, 37, 54), fill=WHITE), skin),
        _p(lambda d: d.ellipse((18, 14, 46, 50), fill=WHITE), skin),
        _p(lambda d: d.polygon([(17, 26), (18, 14), (26, 8), (38, 8), (46, 14), (47, 26), (44, 22), (20, 22)], fill=WHITE), pal.ramp4(pal.RUST, 0)),
        _p(lambda d: d.polygon([(14, 24), (48, 22), (50, 26), (16, 28)], fill=WHITE), pal.ramp4(pal.RUST, 1)),
    ]
    img = canvas.stack(SIZE, layers)
    d = ImageDraw.Draw(img)
    for x in range(21, 44, 2):  # stubble
        for y in range(40, 48, 2):
            if (x - 32) ** 2 / 120 + (y - 36) ** 2 / 160 < 1 and (x + y) % 4 == 0:
                d.point((x, y), fill=pal.SKIN[1] + (255,))
    d.line((20, 62, 22, 78), fill=pal.SHIRT[0] + (255,))  # a patched elbow seam
    d.rectangle((46, 66, 52, 72), fill=pal.DENIM[2] + (255,), outline=pal.SHIRT[0] + (255,))
    _face(img, 30, "sad", "sad", skin, bags=True)
    return canvas.outline(img)


def wife():
    skin = pal.ramp4(pal.SKIN, 1)
    scarf = pal.ramp4(pal.GREEN, 1)
    layers = [
        _p(lambda d: d.polygon([(6, 80), (10, 60), (22, 52), (42, 52), (54, 60), (58, 80)], fill=WHITE), pal.ramp4(pal.CLOTH_RED, 0)),
        _p(lambda d: d.ellipse((14, 10, 50, 62), fill=WHITE), scarf),  # headscarf falling to the shoulders
        _p(lambda d: d.rectangle((28, 44, 36, 54), fill=WHITE), skin),
        _p(lambda d: d.ellipse((20, 16, 44, 50), fill=WHITE), skin),
        _p(lambda d: d.polygon([(20, 26), (24, 16), (32, 14), (40, 16), (44, 26), (38, 20), (26, 20)], fill=WHITE), pal.ramp4(pal.HAIR, 0)),
        _p(lambda d: d.polygon([(16, 22), (22, 12), (32, 9), (42, 12), (48, 22), (40, 14), (24, 14)], fill=WHITE), scarf),
    ]
    img = canvas.stack(SIZE, layers)
    d = ImageDraw.Draw(img)
    for x in range(14, 52, 6):  # the dress's faded print
        for y in range(64, 80, 5):
            d.point((x + (y % 2) * 3, y), fill=pal.CLOTH_RED[3] + (255,))
    _face(img, 30, "sad", "flat", skin)
    return canvas.outline(img)


def richman():
    skin = pal.ramp4(pal.SKIN, 1)
    suit = [(22, 22, 30), (36, 36, 48), (54, 54, 70), (78, 78, 96)]
    layers = [
        _p(lambda d: d.polygon([(0, 80), (4, 58), (18, 50), (46, 50), (60, 58), (64, 80)], fill=WHITE), suit),
        _p(lambda d: d.polygon([(24, 50), (40, 50), (34, 80), (30, 80)], fill=WHITE), [pal.SKY[3], pal.SKY[4], pal.SKY[5], (240, 238, 230)]),
        _p(lambda d: d.polygon([(30, 54), (34, 54), (36, 74), (32, 78), (28, 74)], fill=WHITE), pal.ramp4(pal.GOLD, 0)),
        _p(lambda d: d.ellipse((15, 12, 49, 54), fill=WHITE), skin),  # a broad, well-fed face
        _p(lambda d: d.ellipse((12, 30, 20, 40), fill=WHITE), skin),
        _p(lambda d: d.ellipse((44, 30, 52, 40), fill=WHITE), skin),
        _p(lambda d: d.polygon([(16, 28), (17, 16), (26, 10), (40, 10), (48, 18), (48, 28), (44, 18), (20, 18)], fill=WHITE), pal.ramp4(pal.GREY, 1)),
    ]
    img = canvas.stack(SIZE, layers)
    d = ImageDraw.Draw(img)
    d.line((18, 16, 46, 16), fill=pal.GREY[5] + (255,))  # slicked shine
    d.line((22, 46, 42, 46), fill=pal.SKIN[1] + (255,))  # double chin
    # A cigar, lit.
    d.line((38, 43, 50, 45), fill=pal.WOOD[2] + (255,), width=2)
    d.point((51, 45), fill=pal.SUNSET[3] + (255,))
    d.point((51, 44), fill=pal.SUNSET[4] + (255,))
    d.rectangle((8, 66, 12, 68), fill=pal.GOLD[3] + (255,))  # a gold pin
    _face(img, 30, "smug", "grin", skin)
    return canvas.outline(img)


def officeboy():
    skin = pal.ramp4(pal.SKIN, 1)
    layers = [
        _p(lambda d: d.polygon([(8, 80), (12, 60), (22, 52), (42, 52), (52, 60), (56, 80)], fill=WHITE), [pal.SKY[2], pal.SKY[3], pal.SKY[4], (240, 238, 230)]),
        _p(lambda d: d.polygon([(30, 54), (34, 54), (35, 74), (32, 77), (29, 74)], fill=WHITE), pal.ramp4(pal.DENIM, 0)),
        _p(lambda d: d.rectangle((28, 44, 36, 54), fill=WHITE), skin),
        _p(lambda d: d.ellipse((20, 14, 44, 50), fill=WHITE), skin),
        _p(lambda d: d.polygon([(19, 30), (19, 18), (26, 11), (38, 11), (45, 18), (45, 28), (42, 20), (30, 19), (24, 22), (22, 30)], fill=WHITE), pal.ramp4(pal.HAIR, 0)),
    ]
    img = canvas.stack(SIZE, layers)
    d = ImageDraw.Draw(img)
    d.line((30, 12, 28, 20), fill=pal.HAIR[3] + (255,))  # the neat parting
    _face(img, 30, "flat", "o", skin)
    for cx in (25, 38):  # glasses
        d.rectangle((cx - 3, 28, cx + 4, 34), outline=pal.INK + (255,))
    d.line((30, 30, 35, 30), fill=pal.INK + (255,))
    d.line((16, 62, 16, 78), fill=pal.SKY[2] + (255,))
    return canvas.outline(img)
