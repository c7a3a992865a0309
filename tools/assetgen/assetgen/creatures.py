"""The ghost, the mosquito swarm's mosquito, the explosion, the exit portal and the arrow."""
import math

import numpy as np
from PIL import Image, ImageDraw

from . import canvas
from . import palette as pal

WHITE = (255, 255, 255, 255)


def ghost():
    """A ragged sheet of smoke leaning to the left, its tail streaming out behind it to the
    right; 32 x 32 art, four times bigger."""
    s = 32
    body = canvas.part((s, s), lambda d: (
        d.ellipse((3, 3, 23, 22), fill=WHITE),
        d.polygon([(3, 13), (23, 11), (28, 17), (30, 24), (27, 23), (25, 29), (21, 25), (17, 30),
                   (13, 25), (9, 29), (6, 24), (3, 22)], fill=WHITE),
        d.polygon([(3, 16), (1, 20), (5, 19)], fill=WHITE)),  # an arm reaching ahead
        [(96, 110, 120), (150, 168, 172), (200, 214, 210), (236, 244, 236)])
    img = canvas.outline(body, (44, 52, 62))
    d = ImageDraw.Draw(img)
    d.rectangle((6, 10, 8, 13), fill=pal.INK + (255,))  # hollow eyes, looking left
    d.rectangle((12, 10, 14, 13), fill=pal.INK + (255,))
    d.point([(6, 11), (12, 11)], fill=(160, 230, 140, 255))
    d.ellipse((7, 16, 11, 20), fill=(40, 36, 46, 255))  # a moaning mouth
    d.line((22, 18, 27, 21), fill=(150, 168, 172, 255))  # folds of the trailing sheet
    d.line((19, 21, 23, 24), fill=(150, 168, 172, 255))
    a = np.asarray(img).copy()
    m = a[:, :, 3] > 0
    a[m, 3] = 225  # a little see-through
    return canvas.upscale(Image.fromarray(a, "RGBA"), 4)


def _mosquito_frame(i):
    s = 64
    img = canvas.new(s, s)
    wing = math.sin(2 * math.pi * i / 7)
    d = ImageDraw.Draw(img)
    # Wings: a blur of two pale ovals flapping up and down (drawn first, under the body).
    spread = round(6 + 6 * wing)
    for side in (-1, 1):
        box = (32 + side * 3 - 8, 22 - spread // 2, 32 + side * 3 + 8, 34 - spread // 2)
        box = (min(box[0], box[2]) + side * 6, box[1], max(box[0], box[2]) + side * 6, box[3])
        d.ellipse(box, fill=(200, 220, 230, 150), outline=(120, 140, 150, 200))
    body = canvas.stack((s, s), [
        canvas.part((s, s), lambda d2: d2.ellipse((27, 30, 37, 52), fill=WHITE), pal.ramp4(pal.RUST, 0)),
        canvas.part((s, s), lambda d2: d2.ellipse((27, 22, 37, 33), fill=WHITE), pal.ramp4(pal.GREY, 0)),
        canvas.part((s, s), lambda d2: d2.ellipse((28, 14, 36, 23), fill=WHITE), pal.ramp4(pal.GREY, 0)),
    ])
    legs = canvas.new(s, s)
    dl = ImageDraw.Draw(legs)
    kick = round(wing)
    for side in (-1, 1):
        for k, (y, reach) in enumerate(((26, 11), (30, 13), (33, 10))):
            dl.line([(32 + side * 4, y), (32 + side * reach, y + 6 + k + kick), (32 + side * (reach + 2), y + 12 + k)],
                    fill=pal.INK + (255,), width=1)
    dl.line([(32, 14), (32, 5)], fill=pal.INK + (255,), width=1)  # the proboscis, pointing ahead
    body = canvas.outline(body)
    bd = ImageDraw.Draw(body)
    bd.point([(30, 17), (34, 17)], fill=(220, 60, 50, 255))
    for y in (36, 40, 44, 48):  # stripes on the abdomen
        bd.line([(29, y), (35, y)], fill=pal.RUST[0] + (255,))
    img.alpha_composite(legs)
    img.alpha_composite(body)
    return img


def mosquito():
    """Seven flaps of the wings; the insect points up, the way the swarm turns it."""
    return canvas.sheet([[_mosquito_frame(i) for i in range(7)]], 64, 64)


def _blob(rng, cx, cy, r, wobble):
    pts = []
    for k in range(18):
        a = 2 * math.pi * k / 18
        rr = r * (1 + wobble * (rng.uniform() - 0.5))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _explosion_frame(i, rng):
    s = 64
    img = canvas.new(s, s)
    d = ImageDraw.Draw(img)
    t = i / 11
    if i == 0:  # the flash
        d.ellipse((20, 20, 44, 44), fill=(255, 250, 220, 255))
        for k in range(8):
            a = math.pi * k / 4
            d.line([(32, 32), (32 + 26 * math.cos(a), 32 + 26 * math.sin(a))], fill=(255, 236, 170, 255), width=3)
        return img
    fire = max(0.0, 1.0 - t * 1.6)
    r = 10 + 20 * min(1.0, t * 2.2)
    # Smoke grows and darkens as the fire dies.
    smoke = [pal.GREY[1], pal.GREY[2], pal.GREY[3]] if t > 0.3 else [pal.RUST[0], pal.RUST[1], pal.EARTH[2]]
    for k in range(7):
        a = 2 * math.pi * k / 7 + i * 0.3
        cx, cy = 32 + r * 0.55 * math.cos(a), 32 + r * 0.55 * math.sin(a) - t * 6
        rad = r * (0.45 + 0.1 * rng.uniform())
        col = smoke[k % 3] + (int(255 * min(1.0, 1.6 - t)),)
        d.polygon(_blob(rng, cx, cy, rad, 0.3), fill=col)
    if fire > 0:
        for rad, col in ((r * 0.9 * fire + 4, pal.SUNSET[1]), (r * 0.7 * fire + 3, pal.SUNSET[2]),
                         (r * 0.5 * fire + 2, pal.SUNSET[4]), (r * 0.25 * fire + 1, pal.SUNSET[5])):
            d.polygon(_blob(rng, 32, 32, rad, 0.5), fill=col + (255,))
    if i < 6:  # flying debris
        for k in range(6):
            a = 2 * math.pi * k / 6 + 0.4
            rr = 8 + 26 * t * 2
            x, y = 32 + rr * math.cos(a), 32 + rr * math.sin(a)
            d.rectangle((x - 1, y - 1, x + 1, y + 1), fill=pal.INK + (255,))
    return canvas.outline(img, (40, 20, 18, 255)) if t < 0.5 else img


def explosion():
    rng = canvas.rng("explosion")
    return canvas.sheet([[_explosion_frame(i, rng) for i in range(12)]], 64, 64)


def _portal_frame(i):
    """A swirling gate, taller than wide: the game lays it on its side on the ground."""
    s = 64
    a = np.zeros((s, s, 4), np.uint8)
    ys, xs = np.mgrid[0:s, 0:s]
    dx, dy = (xs - 31.5) / 13.0, (ys - 31.5) / 28.0
    rr = np.sqrt(dx * dx + dy * dy)
    ang = np.arctan2(dy, dx)
    inside = rr <= 1.0
    swirl = np.sin(ang * 3 + rr * 9 - i * 2 * math.pi / 8)
    level = np.clip((1 - rr) * 3 + swirl * 0.9, 0, 4.99).astype(int)
    ramp = np.array(pal.TOXIC[:5] + [pal.TOXIC[5]], np.uint8)
    a[inside, :3] = ramp[level[inside]]
    a[inside, 3] = 255
    rim = (rr > 0.86) & inside
    stones = np.array([pal.GREY[1], pal.GREY[2], pal.GREY[3], pal.RUST[1]], np.uint8)
    a[rim, :3] = stones[((ang[rim] * 6 / math.pi) % 4).astype(int)]
    img = canvas.outline(Image.fromarray(a, "RGBA"))
    d = ImageDraw.Draw(img)
    for k in range(5):  # sparks thrown off the gate
        t = 2 * math.pi * k / 5 + i * math.pi / 4
        x, y = 31.5 + 18 * math.cos(t), 31.5 + 31 * math.sin(t)
        if 0 <= x < s and 0 <= y < s:
            d.point((x, y), fill=pal.TOXIC[5] + (255,))
    return img


def portal():
    return canvas.sheet([[_portal_frame(i) for i in range(8)]], 64, 64)


def arrow():
    """A marker pointing up: a ring for the target's picture and a tip above it."""
    s = 64
    layers = [
        canvas.part((s, s), lambda d: (d.polygon([(32, 1), (47, 20), (17, 20)], fill=WHITE),
                                       d.ellipse((10, 12, 54, 56), fill=WHITE)), pal.ramp4(pal.SUNSET, 1)),
        canvas.part((s, s), lambda d: d.ellipse((16, 18, 48, 50), fill=WHITE),
                    [pal.EARTH[3], pal.EARTH[4], pal.EARTH[4], pal.EARTH[5]], light=(1, 1)),
    ]
    return canvas.outline(canvas.stack((s, s), layers))
