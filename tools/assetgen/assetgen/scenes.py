"""The backgrounds: the garbage mountain (cover), the grey sky, the family's home, the rich
man's office and the four message pictures of the ending."""
import math

from . import palette as pal
from .painter import Scene, mix

W, H = 320, 180  # painted size of the full-window scenes; enlarged four times
JUNK = [pal.EARTH[2], pal.EARTH[3], pal.RUST[2], pal.RUST[3], pal.GREY[2], pal.GREY[3], pal.GREEN[2],
        pal.GREEN[3], pal.SUNSET[1], pal.WOOD[3], pal.SKY[4], pal.CLOTH_RED[2], pal.DENIM[3]]

SUNSET_SKY = [(0.0, pal.SKY[1]), (0.25, pal.SKY[2]), (0.45, pal.SKY[3]), (0.6, pal.SUNSET[1]),
              (0.72, pal.SUNSET[2]), (0.84, pal.SUNSET[3]), (1.0, pal.SUNSET[4])]


def _earth_below(scene, heights, top, bottom):
    def colour(x, y):
        t = (y - heights[x]) / 30.0
        return mix(top, bottom, min(1.0, max(0.0, t)))
    scene.fill_below(heights, colour)


def _tiny_man(s, x, y):
    """The hero, small and dark, looking up at the mountain."""
    s.draw(lambda d: (d.rectangle((x, y - 7, x + 2, y), fill=pal.INK),
                      d.rectangle((x, y - 10, x + 2, y - 8), fill=(60, 40, 34)),
                      d.rectangle((x - 1, y - 11, x + 3, y - 10), fill=pal.RUST[1]),
                      d.ellipse((x + 2, y - 7, x + 5, y - 3), fill=pal.WOOD[1])))


def cover():
    s = Scene(W, H, "cover")
    s.gradient(SUNSET_SKY, 0, 130)
    s.clouds(7, (10, 60), [pal.SKY[0], pal.SKY[1], pal.SKY[2], pal.SKY[3]], (14, 40))
    s.clouds(4, (70, 95), [pal.SUNSET[0], pal.SUNSET[1], pal.SUNSET[2], pal.SUNSET[3]], (10, 26))
    s.glow(236, 112, 60, pal.SUNSET[5], 0.9)
    s.disc(236, 112, 11, pal.SUNSET[5])
    far = s.ridge(116, 8, 0.5)
    _earth_below(s, far, mix(pal.SKY[2], pal.SUNSET[1], 0.3), pal.SKY[1])
    # The mountain: a big heap left of centre with a lower shoulder on the right.
    main = s.mound(120, 38, 150, 150, 0.02)
    side = s.mound(268, 92, 160, 90, 0.03)
    hill = [min(a, b) for a, b in zip(main, side)]
    jag = s.ridge(0, 2.5, 1.5)
    hill = [h + j for h, j in zip(hill, jag)]
    _earth_below(s, hill, pal.EARTH[2], pal.EARTH[0])
    s.junk(hill, 1700, (2, 5), JUNK, lit=pal.SUNSET[3], sun_x=236, haze=(pal.SKY[2], 0.35))
    for x, y, hgt in ((84, 64, 40), (150, 58, 55), (252, 104, 30)):
        s.smoke(x, y, hgt, pal.SKY[2], drift=0.4)
    # Sunlit rim along the heap's right-hand slopes.
    for x in range(1, W):
        if hill[x] > hill[x - 1] and 0 <= hill[x] < H:
            s.px[hill[x], x] = pal.SUNSET[3]
    s.birds(9, (40, 20, 200, 60))
    front = s.ridge(166, 6, 1.0)
    _earth_below(s, front, pal.EARTH[1], (26, 20, 18))
    s.junk(front, 300, (3, 8), JUNK, shade=0.4, sun_x=236)
    _tiny_man(s, 176, 166)
    s.vignette(0.35)
    return s.image(4)


def grey_sky():
    s = Scene(W, H, "grey_sky")
    s.gradient([(0.0, pal.SKY[0]), (0.3, pal.SKY[1]), (0.6, pal.SKY[2]), (0.85, pal.SKY[3]), (1.0, pal.SKY[4])])
    s.clouds(10, (5, 70), [pal.SKY[0], pal.SKY[1], pal.SKY[2], pal.SKY[3]], (18, 50))
    s.clouds(8, (60, 120), [pal.SKY[1], pal.SKY[2], pal.SKY[3], pal.SKY[4]], (12, 34))
    s.glow(90, 70, 50, pal.SKY[5], 0.45)  # a weak sun behind the overcast
    far = s.ridge(150, 10, 0.6)
    _earth_below(s, far, mix(pal.SKY[2], pal.EARTH[3], 0.3), mix(pal.SKY[1], pal.EARTH[2], 0.3))
    s.junk(far, 600, (1, 2), [mix(c, pal.SKY[2], 0.55) for c in JUNK], light_from_right=False)
    for x, y in ((60, 152), (230, 150)):
        s.smoke(x, y, 40, pal.SKY[3], drift=0.5, width=2)
    s.birds(5, (180, 30, 300, 70), pal.SKY[0])
    return s.image(4)


def home():
    """Inside the shack: tin walls, a window on the mountain, a thin mattress, an empty pot."""
    s = Scene(W, H, "home")
    for x in range(W):  # corrugated tin, rust running down from the seams
        ridge_col = [pal.GREY[2], pal.GREY[3], pal.GREY[2], pal.GREY[1]][x % 4]
        for y in range(0, 128):
            s.px[y, x] = ridge_col
        if x % 40 in (0, 1):
            for y in range(0, 128):
                s.px[y, x] = pal.GREY[0]
    for _ in range(70):
        x = int(s.rng.integers(0, W))
        y = int(s.rng.integers(0, 90))
        length = int(s.rng.integers(6, 30))
        for k in range(length):
            if y + k < 128:
                s.px[y + k, x] = mix(s.px[y + k, x], pal.RUST[2], 0.6 if k < length * 0.7 else 0.3)
    s.draw(lambda d: d.rectangle((0, 0, W, 6), fill=pal.WOOD[1]))  # roof beam
    # Window: a dusk sky and the mountain outside.
    wx0, wy0, wx1, wy1 = 40, 30, 120, 84
    win = Scene(wx1 - wx0, wy1 - wy0, "home_window")
    win.gradient(SUNSET_SKY)
    hill = win.mound(40, 14, 60, 60, 0.03)
    win.fill_below(hill, lambda x, y: mix(pal.EARTH[1], pal.EARTH[0], min(1.0, (y - hill[x]) / 20)))
    win.junk(hill, 200, (1, 2), JUNK, shade=0.3)
    s.px[wy0:wy1, wx0:wx1] = win.px
    s.draw(lambda d: (d.rectangle((wx0 - 3, wy0 - 3, wx1 + 2, wy1 + 2), outline=pal.WOOD[1], width=3),
                      d.line((80, wy0, 80, wy1), fill=pal.WOOD[1], width=2),
                      d.line((wx0, 57, wx1, 57), fill=pal.WOOD[1], width=2),
                      d.rectangle((wx0 - 5, wy1 + 2, wx1 + 4, wy1 + 5), fill=pal.WOOD[2]),
                      # a torn curtain
                      d.polygon([(wx0 - 2, wy0 - 2), (wx0 + 14, wy0 - 2), (wx0 + 8, wy0 + 30), (wx0 - 2, wy0 + 44)],
                                fill=pal.CLOTH_RED[2]),
                      d.line((wx0 + 2, wy0, wx0 + 1, wy0 + 38), fill=pal.CLOTH_RED[1])))
    # Floor of packed dirt.
    floor = [128] * W
    s.fill_below(floor, lambda x, y: mix(pal.EARTH[2], pal.EARTH[0], (y - 128) / 60))
    for _ in range(200):
        x, y = int(s.rng.integers(0, W)), int(s.rng.integers(130, H))
        s.px[y, x] = pal.EARTH[3] if s.rng.uniform() < 0.5 else pal.EARTH[1]
    # Mattress and blanket on the right; a table with an empty pot and two bowls on the left.
    s.draw(lambda d: (d.rectangle((196, 122, 300, 138), fill=pal.SKY[4]),
                      d.rectangle((196, 136, 300, 140), fill=pal.SKY[2]),
                      d.polygon([(230, 120), (300, 121), (300, 137), (222, 138)], fill=pal.CLOTH_RED[2]),
                      d.line((230, 120, 222, 138), fill=pal.CLOTH_RED[1]),
                      d.ellipse((200, 116, 218, 126), fill=pal.SKY[5]),
                      [d.line((236 + k * 12, 124, 236 + k * 12 - 4, 136), fill=pal.CLOTH_RED[3]) for k in range(6)],
                      # table
                      d.rectangle((130, 108, 186, 112), fill=pal.WOOD[3]),
                      d.rectangle((130, 112, 186, 114), fill=pal.WOOD[1]),
                      d.rectangle((134, 114, 137, 144), fill=pal.WOOD[1]),
                      d.rectangle((179, 114, 182, 144), fill=pal.WOOD[1]),
                      d.ellipse((140, 96, 160, 110), fill=pal.GREY[1]),
                      d.rectangle((140, 96, 160, 103), fill=pal.GREY[2]),
                      d.line((140, 96, 160, 96), fill=pal.GREY[4]),
                      d.ellipse((166, 103, 176, 109), fill=pal.WOOD[4]),
                      d.ellipse((168, 103, 174, 105), fill=pal.WOOD[1]),
                      # a crate for a stool
                      d.rectangle((100, 126, 118, 144), fill=pal.WOOD[2]),
                      d.line((100, 135, 118, 135), fill=pal.WOOD[1]),
                      d.rectangle((100, 126, 118, 144), outline=pal.WOOD[0]),
                      # a child's drawing pinned to the wall
                      d.rectangle((146, 40, 168, 58), fill=pal.SKY[5]),
                      d.line((150, 54, 156, 46, 162, 54), fill=pal.GREEN[2]),
                      d.ellipse((158, 43, 164, 49), fill=pal.SUNSET[3]),
                      d.line((270, 40, 290, 40), fill=pal.INK),
                      # laundry line with a shirt
                      d.line((180, 20, 316, 26), fill=pal.GREY[0]),
                      d.polygon([(250, 24), (266, 25), (268, 44), (249, 44)], fill=pal.DENIM[3]),
                      d.polygon([(284, 25), (296, 26), (297, 40), (283, 40)], fill=pal.SUNSET[2])))
    # A single bulb: warm light pooling on the wall and floor.
    s.draw(lambda d: (d.line((160, 6, 160, 20), fill=pal.INK), d.ellipse((157, 20, 163, 27), fill=pal.SUNSET[5])))
    s.glow(160, 26, 90, pal.SUNSET[4], 0.35)
    s.vignette(0.6)
    return s.image(4)


def office():
    """The rich man's office: panelled walls, a wide window on the city, a heavy desk."""
    s = Scene(W, H, "office")
    for x in range(W):
        plank = pal.WOOD[1] if (x // 16) % 2 else pal.WOOD[2]
        for y in range(0, 130):
            s.px[y, x] = plank if x % 16 else pal.WOOD[0]
    s.draw(lambda d: d.rectangle((0, 88, W, 92), fill=pal.WOOD[3]))  # chair rail
    # Window with the city at sunset, and far away the smoking mountain the money comes from.
    wx0, wy0, wx1, wy1 = 90, 14, 230, 84
    win = Scene(wx1 - wx0, wy1 - wy0, "office_window")
    win.gradient(SUNSET_SKY)
    win.glow(100, 58, 30, pal.SUNSET[5], 0.8)
    far = win.mound(24, 46, 62, 30, 0.05)
    win.fill_below(far, lambda x, y: mix(pal.SKY[2], pal.SUNSET[1], 0.3))
    win.smoke(22, 46, 20, pal.SKY[2], width=1.5)
    for k in range(12):  # towers
        x0 = 4 + k * 11 + int(win.rng.integers(0, 4))
        top = int(win.rng.integers(18, 48))
        w_ = int(win.rng.integers(6, 10))
        win.draw(lambda d, x0=x0, top=top, w_=w_: d.rectangle((x0, top, x0 + w_, 70), fill=mix(pal.SKY[0], pal.DENIM[1], 0.5)))
        for yy in range(top + 3, 68, 4):
            for xx in range(x0 + 2, x0 + w_ - 1, 3):
                if win.rng.uniform() < 0.4:
                    win.px[yy, xx] = pal.SUNSET[4]
    s.px[wy0:wy1, wx0:wx1] = win.px
    s.draw(lambda d: (d.rectangle((wx0 - 3, wy0 - 3, wx1 + 2, wy1 + 2), outline=pal.GOLD[1], width=3),
                      d.line((160, wy0, 160, wy1), fill=pal.GOLD[1], width=2),
                      # a framed picture of a cargo ship
                      d.rectangle((20, 30, 64, 62), fill=pal.GOLD[2]),
                      d.rectangle((23, 33, 61, 59), fill=pal.SKY[3]),
                      d.rectangle((23, 50, 61, 59), fill=pal.DENIM[2]),
                      d.polygon([(28, 50), (56, 50), (52, 55), (31, 55)], fill=pal.INK),
                      [d.rectangle((31 + k * 5, 45, 35 + k * 5, 49), fill=[pal.RUST[2], pal.GREEN[2], pal.SUNSET[2]][k % 3]) for k in range(4)],
                      # bookshelf
                      d.rectangle((250, 24, 306, 130), fill=pal.WOOD[0]),
                      [d.line((250, y, 306, y), fill=pal.WOOD[3], width=2) for y in (24, 50, 76, 102, 128)],
                      [d.rectangle((253 + k * 5, y - 16, 256 + k * 5, y - 2),
                                   fill=[pal.CLOTH_RED[2], pal.GOLD[2], pal.GREEN[2], pal.DENIM[3], pal.SUNSET[1]][(k + y) % 5])
                       for y in (50, 76, 102, 128) for k in range(10) if (k * 7 + y) % 9 != 0],
                      # carpet and desk
                      d.rectangle((0, 130, W, H), fill=pal.CLOTH_RED[1]),
                      d.rectangle((0, 130, W, 132), fill=pal.CLOTH_RED[0]),
                      d.polygon([(70, 118), (250, 118), (262, 130), (58, 130)], fill=pal.WOOD[3]),
                      d.rectangle((58, 130, 262, 170), fill=pal.WOOD[2]),
                      d.rectangle((58, 130, 262, 132), fill=pal.WOOD[4]),
                      d.rectangle((70, 138, 120, 162), outline=pal.WOOD[1]),
                      d.rectangle((200, 138, 250, 162), outline=pal.WOOD[1]),
                      d.point([(95, 150), (225, 150)], fill=pal.GOLD[3]),
                      # lamp, papers, a gold pen set, a cash box
                      d.rectangle((84, 104, 86, 120), fill=pal.GOLD[2]),
                      d.polygon([(76, 104), (94, 104), (90, 96), (80, 96)], fill=pal.GREEN[3]),
                      d.rectangle((140, 116, 170, 121), fill=pal.SKY[5]),
                      d.rectangle((142, 114, 168, 117), fill=pal.SKY[4]),
                      d.rectangle((200, 108, 226, 121), fill=pal.GREY[1]),
                      d.rectangle((200, 108, 226, 110), fill=pal.GREY[3]),
                      d.rectangle((211, 113, 215, 116), fill=pal.GOLD[3]),
                      # potted plant
                      d.polygon([(22, 150), (40, 150), (37, 170), (25, 170)], fill=pal.RUST[2]),
                      [d.ellipse((20 + k * 4, 120 + (k % 3) * 8, 30 + k * 4, 140 + (k % 3) * 6), fill=pal.GREEN[2 + k % 2]) for k in range(5)]))
    s.glow(85, 108, 40, pal.GOLD[4], 0.35)
    s.glow(160, 50, 120, pal.SUNSET[4], 0.18)
    s.vignette(0.45)
    return s.image(4)


# ---- message pictures: 640 x 427, painted at 320 x 214 ------------------------------------

MW, MH = 320, 214


def _message(scene):
    return scene.image(2).crop((0, 0, 640, 427))


def shipping():
    s = Scene(MW, MH, "shipping")
    s.gradient([(0.0, pal.SKY[1]), (0.4, pal.SKY[2]), (0.7, pal.SKY[3]), (1.0, pal.SKY[4])], 0, 130)
    s.clouds(8, (10, 80), [pal.SKY[0], pal.SKY[1], pal.SKY[2], pal.SKY[3]], (20, 50))
    sea = [(0.0, mix(pal.DENIM[1], pal.GLASS[1], 0.4)), (0.5, pal.DENIM[1]), (1.0, pal.DENIM[0])]
    s.gradient(sea, 130, MH)
    for _ in range(260):  # swell
        x, y = int(s.rng.integers(0, MW)), int(s.rng.integers(132, MH))
        s.draw(lambda d, x=x, y=y: d.line((x, y, x + int(s.rng.integers(3, 9)), y), fill=pal.DENIM[2]))
    s.draw(lambda d: (
        # hull
        d.polygon([(30, 118), (268, 118), (256, 150), (46, 150)], fill=pal.CLOTH_RED[1]),
        d.polygon([(30, 118), (268, 118), (266, 126), (32, 126)], fill=pal.GREY[0]),
        d.line((46, 150, 256, 150), fill=pal.INK, width=2),
        # bridge and funnel
        d.rectangle((220, 70, 252, 118), fill=pal.SKY[4]),
        [d.line((223, y, 249, y), fill=pal.SKY[0]) for y in (78, 86, 94)],
        d.rectangle((232, 52, 242, 70), fill=pal.GREY[1]),
        d.rectangle((232, 56, 242, 60), fill=pal.SUNSET[2])))
    colours = [pal.RUST[2], pal.GREEN[2], pal.SUNSET[1], pal.DENIM[3], pal.GREY[3], pal.RUST[3], pal.GREEN[3]]
    for row in range(5):  # stacked containers of waste
        for col in range(11):
            if row >= 3 and (col * 3 + row) % 5 == 0:
                continue
            x0, y0 = 40 + col * 16, 108 - row * 9
            c = colours[(col * 5 + row * 3) % len(colours)]
            s.draw(lambda d, x0=x0, y0=y0, c=c: (d.rectangle((x0, y0, x0 + 15, y0 + 8), fill=c),
                                                  d.rectangle((x0, y0, x0 + 15, y0 + 8), outline=mix(c, pal.INK, 0.5)),
                                                  [d.line((x0 + k, y0 + 2, x0 + k, y0 + 6), fill=mix(c, pal.INK, 0.3)) for k in (4, 8, 12)]))
    # garbage spilling from the top containers
    top = [200] * MW
    for x in range(60, 190):
        top[x] = 62 + int(4 * math.sin(x * 0.2)) + int(s.rng.integers(0, 3))
    s.junk(top, 250, (1, 2), JUNK, y_max=66)
    s.smoke(237, 50, 45, pal.SKY[1], drift=-0.6, width=3)
    s.birds(7, (20, 30, 180, 70))
    return _message(s)


def pollution():
    s = Scene(MW, MH, "pollution")
    s.gradient([(0.0, (44, 38, 40)), (0.35, pal.SKY[0]), (0.7, pal.SUNSET[0]), (1.0, pal.SUNSET[1])], 0, 156)
    for x, hgt in ((40, 90), (110, 120), (250, 100)):  # black smoke columns
        s.smoke(x, 130, hgt, (36, 32, 34), drift=0.5, width=5)
    # chimneys of a plant in the distance
    s.draw(lambda d: [d.rectangle((200 + k * 18, 70 + k * 6, 206 + k * 18, 130), fill=(50, 46, 50)) for k in range(3)])
    for k in range(3):
        s.smoke(203 + k * 18, 70 + k * 6, 40, pal.SKY[1], drift=0.8, width=2)
    dump = s.mound(100, 96, 150, 140, 0.04)
    s.fill_below(dump, lambda x, y: mix(pal.EARTH[1], pal.EARTH[0], min(1.0, (y - dump[x]) / 30)))
    s.junk(dump, 1200, (1, 4), JUNK, lit=pal.SUNSET[3], shade=0.2)
    s.glow(110, 128, 50, pal.SUNSET[3], 0.8)  # the dump burning
    for k in range(9):  # tongues of fire of uneven height
        x = 78 + k * 7 + int(s.rng.integers(-2, 3))
        top = 126 - int(s.rng.integers(6, 22))
        s.draw(lambda d, x=x, top=top: (d.polygon([(x - 5, 134), (x - 2, top + 8), (x, top), (x + 3, top + 10), (x + 6, 134)], fill=pal.SUNSET[2]),
                                        d.polygon([(x - 2, 134), (x, top + 10), (x + 3, 134)], fill=pal.SUNSET[4])))
    # the river of sludge in front
    river = [150 + int(3 * math.sin(x / 25.0)) for x in range(MW)]
    sludge = [mix(pal.GREEN[1], pal.EARTH[0], 0.5), mix(pal.GREEN[1], pal.EARTH[1], 0.3), pal.GREEN[1]]
    s.fill_below(river, lambda x, y: sludge[int(1.5 + 1.4 * math.sin(x / 9.0 + y * 0.9))])
    for _ in range(90):  # oily glints and the fire mirrored on the sludge
        x, y = int(s.rng.integers(0, MW)), int(s.rng.integers(154, MH))
        c = pal.SUNSET[2] if 70 < x < 150 and y < 180 else pal.GREEN[3]
        s.draw(lambda d, x=x, y=y, c=c: d.line((x, y, x + int(s.rng.integers(2, 6)), y), fill=c))
    for x, y in ((60, 180), (200, 196), (250, 170)):  # dead fish, floating belly up
        s.draw(lambda d, x=x, y=y: (d.ellipse((x, y, x + 10, y + 4), fill=pal.SKY[4]),
                                    d.polygon([(x + 10, y + 2), (x + 14, y - 1), (x + 14, y + 5)], fill=pal.SKY[3]),
                                    d.point((x + 2, y + 1), fill=pal.INK)))
    return _message(s)


def _person(s, x, y, height, bend, colour, sack=False):
    """A dark figure against the light, feet at (x, y), facing right; bend 0..2 leans it
    forward to pick through the rubbish with one hand."""
    h = height
    hip = (x, y - h * 45 // 100)
    lean = bend * h // 5
    shoulder = (x + lean, y - h * 78 // 100 + bend * bend * h // 20)
    r = max(2, h // 10)
    head = (shoulder[0] + r // 2 + bend, shoulder[1] - r - 1 + bend)
    hand = (shoulder[0] + 2 + bend * h // 10, min(y - 1, shoulder[1] + h * 35 // 100 + bend * h // 8))
    legs = max(2, h // 9)

    def draw(d):
        d.line((hip[0] - 1, hip[1], x - h // 8, y), fill=colour, width=legs)
        d.line((hip[0] + 1, hip[1], x + h // 8, y), fill=colour, width=legs)
        d.line((hip, shoulder), fill=colour, width=max(3, h // 5))
        d.ellipse((head[0] - r, head[1] - r, head[0] + r, head[1] + r), fill=colour)
        d.line((shoulder, hand), fill=colour, width=max(1, h // 12))
        if sack:  # hanging from the shoulder down his back
            sw, sh = h // 5, h // 4
            d.line((shoulder, (shoulder[0] - sw, hip[1] - sh // 2)), fill=colour, width=1)
            d.ellipse((shoulder[0] - sw * 2, hip[1] - sh, shoulder[0] - 2, hip[1] + 2), fill=colour)
    s.draw(draw)


def suffer():
    s = Scene(MW, MH, "suffer")
    s.gradient([(0.0, pal.SKY[1]), (0.4, pal.SKY[2]), (0.75, pal.SUNSET[2]), (1.0, pal.SUNSET[4])], 0, 150)
    s.glow(160, 130, 90, pal.SUNSET[4], 0.6)
    back = s.mound(160, 100, 150, 170, 0.05)
    s.fill_below(back, lambda x, y: mix(pal.EARTH[2], pal.SKY[2], 0.4))
    s.junk(back, 700, (1, 3), [mix(c, pal.SKY[2], 0.45) for c in JUNK], lit=pal.SUNSET[4])
    ground = s.ridge(160, 6, 1.0)
    s.fill_below(ground, lambda x, y: mix(pal.EARTH[1], pal.EARTH[0], min(1.0, (y - 160) / 40)))
    s.junk(ground, 500, (2, 6), JUNK, shade=0.3)
    sil = (30, 24, 26)
    _person(s, 118, 164, 40, 1, sil, sack=True)
    _person(s, 150, 166, 24, 1, sil)  # a child beside him
    _person(s, 212, 160, 36, 2, sil, sack=True)
    _person(s, 60, 158, 30, 0, sil)
    s.birds(6, (40, 40, 280, 90), pal.INK)
    return _message(s)


def lesswaste():
    s = Scene(MW, MH, "lesswaste")
    s.gradient([(0.0, (96, 128, 150)), (0.5, (140, 170, 176)), (0.8, pal.SUNSET[4]), (1.0, pal.SUNSET[5])], 0, 150)
    s.glow(250, 120, 60, pal.SUNSET[5], 0.8)
    s.disc(250, 120, 12, pal.SUNSET[5])
    s.clouds(5, (20, 70), [(120, 150, 166), (160, 186, 190), (196, 214, 210), (230, 236, 226)], (16, 36))
    far = s.ridge(132, 8, 0.5)
    s.fill_below(far, lambda x, y: pal.GREEN[2] if y < 145 else pal.GREEN[1])
    near = s.ridge(165, 8, 1.0)
    s.fill_below(near, lambda x, y: [pal.GREEN[3], pal.GREEN[2]][(x + y) % 7 == 0])
    for _ in range(300):
        x, y = int(s.rng.integers(0, MW)), int(s.rng.integers(160, MH))
        s.px[y, x] = pal.GREEN[4]
    # Three sorting bins.
    for k, c in enumerate((pal.DENIM[3], pal.GOLD[3], pal.GREEN[1])):
        x0 = 40 + k * 30
        s.draw(lambda d, x0=x0, c=c: (d.rectangle((x0, 150, x0 + 24, 186), fill=c),
                                      d.rectangle((x0 - 2, 146, x0 + 26, 151), fill=mix(c, pal.INK, 0.3)),
                                      d.line((x0 + 6, 158, x0 + 6, 180), fill=mix(c, pal.INK, 0.2)),
                                      d.line((x0 + 12, 158, x0 + 12, 180), fill=mix(c, pal.INK, 0.2)),
                                      d.line((x0 + 18, 158, x0 + 18, 180), fill=mix(c, pal.INK, 0.2))))
    # A sapling growing out of the soil, the way the story hopes things go.
    s.draw(lambda d: (d.line((200, 190, 200, 150), fill=pal.WOOD[2], width=3),
                      d.ellipse((182, 128, 204, 152), fill=pal.GREEN[3]),
                      d.ellipse((196, 122, 222, 148), fill=pal.GREEN[4]),
                      d.ellipse((188, 116, 210, 136), fill=pal.GREEN[5]),
                      d.ellipse((196, 186, 206, 194), fill=pal.EARTH[2])))
    s.birds(4, (100, 30, 220, 80), pal.DENIM[1])
    return _message(s)
