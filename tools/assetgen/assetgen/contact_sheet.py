"""One PNG with every picture at the size the game draws it in a 1280 x 720 window (size
ratio 0.75), for a look at the whole set at once: a field scene as the player sees it, the
animation cells, the scenes, portraits and small pictures."""
import os
import random

from PIL import Image, ImageDraw

R = 0.75
TILE = 90  # one eighth of 720
LABEL = (230, 226, 214, 255)
BG = (28, 26, 30, 255)

# Filled corners of each tile type at rotation 0 (top-left, top-right, bottom-right,
# bottom-left): enough to lay a believable terrain for the field preview.
_CORNERS = {1: (0, 0, 0, 0), 2: (0, 0, 1, 0), 3: (1, 1, 0, 0), 4: (1, 1, 1, 1), 5: (0, 1, 1, 1)}


def _load(folder, name):
    return Image.open(os.path.join(folder, name)).convert("RGBA")


def _scaled(img, w, h=None):
    h = h if h is not None else round(img.height * w / img.width)
    return img.resize((max(1, round(w)), max(1, round(h))), Image.NEAREST)


def _cell(sheet, col, row, size):
    return sheet.crop((col * size, row * size, (col + 1) * size, (row + 1) * size))


def _terrain(strip, cols, rows):
    """A random terrain like the game's: each tile agrees with the corners above and left."""
    rnd = random.Random(7)
    options = []
    for t, c in _CORNERS.items():
        for r in range(4 if t > 1 else 1):
            options.append((t, r, c[-r:] + c[:-r] if r else c))
    corner = {}
    out = Image.new("RGBA", (cols * TILE, rows * TILE))
    ground = _scaled(strip.crop((16, 0, 32, 16)), TILE, TILE)
    for y in range(rows):
        for x in range(cols):
            need = {0: corner.get((x, y)), 1: corner.get((x + 1, y)), 3: corner.get((x, y + 1))}
            fits = [o for o in options if all(v is None or o[2][k] == v for k, v in need.items())]
            fits += [o for o in fits if o[0] == 1] * 4
            t, r, c = rnd.choice(fits)
            corner[(x, y)], corner[(x + 1, y)], corner[(x + 1, y + 1)], corner[(x, y + 1)] = c
            out.alpha_composite(ground, (x * TILE, y * TILE))
            if t > 1:
                top = strip.crop((16 * t, 0, 16 * t + 16, 16)).rotate(-90 * r)
                out.alpha_composite(_scaled(top, TILE, TILE), (x * TILE, y * TILE))
    return out


def _field(folder):
    strip = _load(folder, "tile.png")
    view = _terrain(strip, 15, 8).crop((0, 0, 1280, 720))
    put = lambda img, cx, cy: view.alpha_composite(img, (round(cx - img.width / 2), round(cy - img.height / 2)))
    for name, size, spots in (("wood.png", 64, [(300, 200)]), ("bag.png", 96, [(980, 520)]),
                              ("bottle.png", 64, [(200, 560)]), ("can.png", 48, [(760, 160)])):
        item = _scaled(_load(folder, name).crop((0, 0, 32, 32)), size * R)
        for s in spots:
            put(item, *s)
    block = _scaled(_load(folder, "block.png").crop((0, 0, 128, 128)), 64 * R)
    for dx, dy in ((0, 0), (48, 0), (48, 48)):
        view.alpha_composite(block, (1050 + dx, 120 + dy))
    portal = _scaled(_cell(_load(folder, "portal.png"), 0, 0, 64), 256 * R).rotate(90)
    put(portal, 640, 540)
    put(_scaled(_cell(_load(folder, "main_ch.png"), 0, 0, 96), 256 * R), 640, 360)
    zombies = _load(folder, "zombie.png")
    put(_scaled(_cell(zombies, 2, 1, 32), 196 * R), 330, 420)
    put(_scaled(_cell(zombies, 1, 2, 32), 196 * R).transpose(Image.FLIP_LEFT_RIGHT), 900, 330)
    put(_scaled(_load(folder, "ghost.png"), 128 * R).transpose(Image.FLIP_LEFT_RIGHT), 160, 240)
    mosq = _cell(_load(folder, "mosquito.png"), 2, 0, 64)
    for cx, cy in ((1100, 600), (1140, 640), (1080, 660)):
        put(_scaled(mosq, 64 * R).rotate(-40), cx, cy)
    put(_scaled(_cell(_load(folder, "explosion.png"), 3, 0, 64), 240), 480, 620)
    put(_scaled(_load(folder, "arrow.png").crop((0, 0, 64, 64)), 128 * R).rotate(-60), 1220, 380)
    bar_w = 500
    view.alpha_composite(_scaled(_load(folder, "health_background.png"), bar_w), (16, 16))
    fill = _scaled(_load(folder, "health_bar.png"), bar_w)
    cut = fill.crop((0, 0, round(bar_w * (30 + 220 * 0.7) / 256), fill.height))
    view.alpha_composite(cut, (16, 16))
    return view


def write(folder, path):
    field = _field(folder)
    sheets = []
    for name, cell, size, rows in (("main_ch.png", 96, 256 * R, 3), ("zombie.png", 32, 196 * R, 3),
                                   ("mosquito.png", 64, 64 * R * 2, 1), ("explosion.png", 64, 96, 1),
                                   ("portal.png", 64, 256 * R / 2, 1)):
        img = _load(folder, name)
        sheets.append((name, _scaled(img, img.width * size / cell)))
    tiles = _scaled(_load(folder, "tile.png"), 6 * TILE)
    scenes = [(n, _scaled(_load(folder, n), 640 if n not in ("shipping.jpg", "pollution.jpg", "suffer.jpg", "lesswaste.jpg") else 540))
              for n in ("cover.jpg", "home.png", "grey_sky.jpg", "office.jpg", "shipping.jpg", "pollution.jpg",
                        "suffer.jpg", "lesswaste.jpg")]
    small = [(n, _scaled(_load(folder, n), w)) for n, w in (
        ("job.png", 64 / 0.3), ("wife.png", 64 / 0.3), ("richman.png", 64 / 0.3), ("officeboy.png", 64 / 0.3),
        ("shoe.png", 100), ("jacket.png", 100), ("phone.png", 100), ("basket.png", 100),
        ("add_to_wallet.png", 288), ("block.png", 100), ("soil.png", 48), ("sixlayer.png", 58), ("towerdemo.png", 58),
        ("zombie_image.png", 50), ("ghost.png", 50), ("mosquite_image.png", 50), ("portal_image.png", 90),
        ("icon.png", 64))]
    width = 1320
    out = Image.new("RGBA", (width, 8000), BG)  # cut to what was used at the end
    d = ImageDraw.Draw(out)
    d.text((20, 4), "field at 1280 x 720", fill=LABEL)
    out.alpha_composite(field, (20, 20))
    y = 760
    for name, img in sheets + [("tile.png", tiles)]:
        d.text((20, y), name, fill=LABEL)
        out.alpha_composite(img.crop((0, 0, min(img.width, width - 40), img.height)), (20, y + 14))
        y += img.height + 30
    for k in range(0, len(scenes), 2):
        row_h = 0
        for j, (name, img) in enumerate(scenes[k:k + 2]):
            x = 20 + j * 660
            d.text((x, y), name, fill=LABEL)
            out.alpha_composite(img, (x, y + 14))
            row_h = max(row_h, img.height)
        y += row_h + 30
    x, row_h = 20, 0
    for name, img in small:
        if x + max(img.width, 8 * len(name)) > width - 20:
            x, y, row_h = 20, y + row_h + 30, 0
        d.text((x, y), name, fill=LABEL)
        out.alpha_composite(img, (x, y + 14))
        x += max(img.width, 8 * len(name)) + 24
        row_h = max(row_h, img.height + 14)
    out.crop((0, 0, width, y + row_h + 20)).convert("RGB").save(path)
