"""The jobless man (main_ch.png) and the zombie (zombie.png).

Both are built from shaded limbs posed by a walk phase, so every frame of a cycle is the
same figure: the man is drawn at 48 x 48 and doubled into the sheet's 96 x 96 cells; the
zombie is drawn at its 32 x 32 cell size.
"""
import math

from PIL import ImageDraw

from . import canvas
from . import palette as pal

MAN = 48
WALK_FRAMES = 8
SACK = pal.ramp4(pal.GREEN, 0)  # the sack he fills with what he finds


def _ground_shadow(size, cx, y, rx):
    img = canvas.new(size, size)
    ImageDraw.Draw(img).ellipse((cx - rx, y - 2, cx + rx, y + 2), fill=(16, 12, 12, 90))
    return img


def _limb(p0, p1, width):
    return lambda d: d.line((p0, p1), fill=(255, 255, 255, 255), width=width)


def _rect(box):
    return lambda d: d.rectangle(box, fill=(255, 255, 255, 255))


def _ellipse(box):
    return lambda d: d.ellipse(box, fill=(255, 255, 255, 255))


def _poly(points):
    return lambda d: d.polygon(points, fill=(255, 255, 255, 255))


def _finish(size, layers, shadow):
    body = canvas.outline(canvas.stack((size, size), layers))
    out = canvas.new(size, size)
    out.alpha_composite(shadow)
    out.alpha_composite(body)
    return out


def _man_front(t, back):
    """Walking towards (back=False) or away from (back=True) the viewer; t in radians."""
    s = MAN
    part = lambda fn, ramp: canvas.part((s, s), fn, ramp)
    bob = -1 if abs(math.sin(t)) > 0.7 else 0
    lift_l = round(max(0.0, math.sin(t)) * 2)
    lift_r = round(max(0.0, -math.sin(t)) * 2)
    swing = round(math.sin(t) * 2)
    jacket, jeans, boot = pal.ramp4(pal.SHIRT, 0), pal.ramp4(pal.DENIM, 0), pal.ramp4(pal.HAIR, 0)
    y0 = 7 + bob
    layers = [
        part(_rect((19, 31 + bob, 22, 41 - lift_l)), jeans),
        part(_rect((25, 31 + bob, 28, 41 - lift_r)), jeans),
        part(_rect((18, 40 - lift_l, 22, 43 - lift_l)), boot),
        part(_rect((25, 40 - lift_r, 29, 43 - lift_r)), boot),
        part(_rect((13, 21 + bob - swing // 2, 16, 30 + bob + swing)), jacket),
        part(_rect((31, 21 + bob + swing // 2, 34, 30 + bob - swing)), jacket),
        part(_rect((13, 31 + bob + swing, 16, 32 + bob + swing)), pal.ramp4(pal.SKIN, 1)),
        part(_rect((31, 31 + bob - swing, 34, 32 + bob - swing)), pal.ramp4(pal.SKIN, 1)),
        # The body a shade lighter than the arms, so the arms read against it.
        part(_poly([(16, 20 + bob), (31, 20 + bob), (32, 33 + bob), (15, 33 + bob)]), pal.ramp4(pal.SHIRT, 1)),
    ]
    if back:
        # The sack he fills on the mountain, slung over his back.
        layers.append(part(_ellipse((17, 21 + bob, 30, 33 + bob)), SACK))
        layers.append(part(_rect((21, 19 + bob, 26, 22 + bob)), pal.ramp4(pal.WOOD, 0)))
    else:
        # An open jacket over a grubby shirt.
        layers.append(part(_poly([(20, 20 + bob), (27, 20 + bob), (24, 28 + bob), (23, 28 + bob)]),
                           [pal.SKY[2], pal.SKY[3], pal.SKY[4], pal.SKY[5]]))
    layers.append(part(_ellipse((17, y0, 30, y0 + 13)), pal.ramp4(pal.SKIN, 1)))
    cap = pal.ramp4(pal.RUST, 0)
    if back:
        layers.append(part(_ellipse((17, y0 - 1, 30, y0 + 11)), cap))
        layers.append(part(_rect((18, y0 + 8, 29, y0 + 11)), pal.ramp4(pal.HAIR, 0)))
    else:
        layers.append(part(_poly([(17, y0 + 5), (18, y0 + 1), (22, y0 - 1), (26, y0 - 1),
                                  (29, y0 + 1), (30, y0 + 5)]), cap))
        layers.append(part(_rect((17, y0 + 5, 30, y0 + 6)), pal.ramp4(pal.RUST, 1)))
    img = canvas.stack((s, s), layers)
    seam = ImageDraw.Draw(img)  # where the arms hang against the body
    seam.line((16, 22 + bob, 16, 30 + bob), fill=pal.SHIRT[0] + (255,))
    seam.line((31, 22 + bob, 31, 30 + bob), fill=pal.SHIRT[0] + (255,))
    if not back:
        # The strap of the sack he carries, across his chest.
        ImageDraw.Draw(img).line((17, 21 + bob, 30, 32 + bob), fill=pal.WOOD[1] + (255,))
        px = img.load()
        for x in (21, 26):  # eyes
            px[x, y0 + 8] = pal.INK + (255,)
        for x in range(21, 27):  # stubble
            px[x, y0 + 11] = pal.SKIN[0] + (255,)
        px[23, y0 + 10] = pal.SKIN[1] + (255,)
        px[24, y0 + 10] = pal.SKIN[1] + (255,)
    return _finish(s, [img], _ground_shadow(s, 24, 43, 9))


def _man_side(t):
    """Walking to the left; t in radians."""
    s = MAN
    part = lambda fn, ramp: canvas.part((s, s), fn, ramp)
    bob = -1 if abs(math.sin(t)) < 0.4 else 0
    reach = math.sin(t) * 5
    hip = (24, 32 + bob)
    near_foot = (round(24 - reach), 41 - round(max(0.0, -math.cos(t)) * 2))
    far_foot = (round(24 + reach), 41 - round(max(0.0, math.cos(t)) * 2))
    jacket, jeans = pal.ramp4(pal.SHIRT, 0), pal.ramp4(pal.DENIM, 0)
    dark_jeans = pal.ramp4(pal.DENIM, 0)[:1] * 2 + pal.ramp4(pal.DENIM, 0)[:2]
    shoulder = (25, 22 + bob)
    near_hand = (round(25 + reach * 0.8), 31 + bob)
    far_hand = (round(25 - reach * 0.8), 31 + bob)
    y0 = 7 + bob
    layers = [
        part(_limb(shoulder, far_hand, 3), pal.ramp4(pal.SHIRT, 0)[:1] * 2 + pal.SHIRT[0:2]),
        part(_limb(hip, far_foot, 4), dark_jeans),
        part(_rect((far_foot[0] - 3, far_foot[1] - 1, far_foot[0] + 2, far_foot[1] + 2)),
             pal.ramp4(pal.HAIR, 0)),
        part(_limb(hip, near_foot, 4), jeans),
        part(_rect((near_foot[0] - 3, near_foot[1] - 1, near_foot[0] + 2, near_foot[1] + 2)),
             pal.ramp4(pal.HAIR, 0)),
        part(_ellipse((26, 21 + bob, 34, 33 + bob)), SACK),  # sack behind
        part(_poly([(19, 20 + bob), (29, 20 + bob), (30, 33 + bob), (19, 33 + bob)]), jacket),
        part(_ellipse((18, y0, 30, y0 + 13)), pal.ramp4(pal.SKIN, 1)),
        part(_rect((16, y0 + 7, 18, y0 + 8)), pal.ramp4(pal.SKIN, 1)),  # nose
        part(_poly([(18, y0 + 5), (19, y0 + 1), (23, y0 - 1), (28, y0), (31, y0 + 3),
                    (31, y0 + 8), (27, y0 + 6), (27, y0 + 5)]), pal.ramp4(pal.RUST, 0)),
        part(_rect((15, y0 + 4, 20, y0 + 5)), pal.ramp4(pal.RUST, 1)),  # cap's peak
        part(_limb(shoulder, near_hand, 3), jacket),
        part(_rect((near_hand[0] - 1, near_hand[1], near_hand[0] + 1, near_hand[1] + 2)),
             pal.ramp4(pal.SKIN, 1)),
    ]
    img = canvas.stack((s, s), layers)
    px = img.load()
    px[20, y0 + 7] = pal.INK + (255,)
    for x in range(19, 23):
        px[x, y0 + 11] = pal.SKIN[0] + (255,)
    return _finish(s, [img], _ground_shadow(s, 24, 43, 8))


def main_character():
    phases = [2 * math.pi * i / WALK_FRAMES for i in range(WALK_FRAMES)]
    rows = [
        [_man_front(t, back=False) for t in phases],
        [_man_front(t, back=True) for t in phases],
        [_man_side(t) for t in phases],
    ]
    return canvas.upscale(canvas.sheet(rows, MAN, MAN), 2)


# ---- zombie ------------------------------------------------------------------------------

Z = 32


def _zombie(t, lunge=0.0, idle_sway=0.0):
    """Facing right. t: walk phase; lunge 0..1 throws the arms forward and down."""
    s = Z
    part = lambda fn, ramp: canvas.part((s, s), fn, ramp)
    skin, shirt, pants = pal.ramp4(pal.ZOMBIE, 0), pal.ramp4(pal.CLOTH_RED, 0), pal.ramp4(pal.EARTH, 0)
    dark_skin = pal.ZOMBIE[0:1] * 2 + pal.ZOMBIE[0:2]
    lean = round(lunge * 3)
    sway = round(idle_sway)
    reach = math.sin(t) * 3.5
    hip = (14 + lean // 2, 21)
    near_foot = (round(14 + reach), 28 - round(max(0.0, math.cos(t)) * 1))
    far_foot = (round(14 - reach), 28 - round(max(0.0, -math.cos(t)) * 1))
    shoulder = (15 + lean + sway, 13)
    arm_drop = round(lunge * 6) - 2 + round(math.sin(t * 2) * 0.6)
    hand_far = (shoulder[0] + 9 + lean, shoulder[1] + 2 + arm_drop)
    hand_near = (shoulder[0] + 10 + lean, shoulder[1] + 3 + arm_drop)
    h0 = 12 + lean + sway  # left edge of the head
    layers = [
        part(_limb(shoulder, hand_far, 2), dark_skin),
        part(_limb(hip, far_foot, 3), pal.EARTH[0:1] * 2 + pal.EARTH[0:2]),
        part(_rect((far_foot[0] - 1, far_foot[1], far_foot[0] + 2, far_foot[1] + 1)), pal.ramp4(pal.HAIR, 0)),
        part(_limb(hip, near_foot, 3), pants),
        part(_rect((near_foot[0] - 1, near_foot[1], near_foot[0] + 2, near_foot[1] + 1)), pal.ramp4(pal.HAIR, 0)),
        part(_poly([(10 + lean // 2, 12), (18 + lean, 12), (17 + lean // 2, 22), (10, 22)]), shirt),
        part(_ellipse((12 + lean + sway, 4, 21 + lean + sway, 13)), skin),
        # Lank hair, hanging in strands at the back of the head.
        part(_poly([(h0 + 0, 5), (h0 + 2, 3), (h0 + 6, 3), (h0 + 7, 5), (h0 + 4, 5), (h0 + 2, 6), (h0 + 1, 9),
                    (h0 + 0, 7), (h0 - 1, 10)]), pal.ramp4(pal.HAIR, 0)),
        part(_limb(shoulder, hand_near, 2), skin),
    ]
    img = canvas.stack((s, s), layers)
    px = img.load()
    ex, ey = 18 + lean + sway, 8
    px[ex, ey] = (226, 222, 120, 255)  # a dull yellow eye
    px[ex + 1, ey + 2] = pal.BLOOD + (255,)
    px[ex, ey + 2] = pal.INK + (255,)
    px[12, 17] = pal.ZOMBIE[1] + (255,)  # a tear in the shirt
    px[13, 18] = pal.ZOMBIE[2] + (255,)
    px[15, 20] = pal.BLOOD + (255,)
    return _finish(s, [img], _ground_shadow(s, 15, 29, 6))


def zombie():
    idle = [_zombie(0.0, idle_sway=v) for v in (0, 0.6, 1, 0.6)]
    walk = [_zombie(2 * math.pi * i / 8) for i in range(8)]
    attack = [_zombie(0.0, lunge=v) for v in (0.3, 1.0, 0.6)]
    return canvas.sheet([idle, walk, attack], Z, Z, cols=8)
