"""Pictures of the tutorials, cut from the game's own sprites so they show exactly what the
player meets: the threats, the portal as it lies on the field, and two tower diagrams."""
from PIL import Image, ImageDraw

from . import canvas
from . import palette as pal
from .painter import mix

CELL = 10  # one tower cell in the diagrams


def _cropped(img, k):
    return canvas.upscale(img.crop(img.getbbox()), k)


def zombie_image(zombie_sheet):
    return _cropped(zombie_sheet.crop((0, 32, 32, 64)), 4)


def mosquito_image(mosquito_sheet):
    return _cropped(mosquito_sheet.crop((0, 0, 64, 64)), 2)


def portal_image(portal_sheet):
    # The field turns the gate a quarter anticlockwise; show it the way it is seen there.
    return _cropped(portal_sheet.crop((0, 0, 64, 64)).transpose(Image.ROTATE_90), 2)


def _mini_block(d, x, y, tint=None):
    """The building block at diagram size; tint shows the placement preview's colours."""
    body, lit, dark, band = pal.GREY[3], pal.GREY[5], pal.GREY[1], pal.RUST[2]
    if tint is not None:
        body, lit, dark, band = (mix(c, tint, 0.6) for c in (body, lit, dark, band))
    d.rectangle((x, y, x + CELL - 1, y + CELL - 1), fill=body + (255,))
    d.rectangle((x + 1, y + 4, x + CELL - 2, y + 5), fill=band + (255,))
    d.line((x + 1, y + 1, x + CELL - 2, y + 1), fill=lit + (255,))
    d.line((x + 1, y + 1, x + 1, y + CELL - 2), fill=lit + (255,))
    d.line((x + 1, y + CELL - 2, x + CELL - 2, y + CELL - 2), fill=dark + (255,))
    d.rectangle((x, y, x + CELL - 1, y + CELL - 1), outline=pal.GREY[0] + (255,))


def _tower_frame(heights, layers=8):
    """The tower area: sky, five columns of cells, the green goal zone and the soil. Only
    the lower layers are shown, so the picture stays readable at its small size."""
    w, h = 5 * CELL + 8, layers * CELL + 10
    img = Image.new("RGBA", (w, h), pal.SKY[3] + (255,))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h // 3), fill=pal.SKY[2] + (255,))
    ground = layers * CELL + 2
    for col, height in enumerate(heights):
        for layer in range(height):
            _mini_block(d, 4 + col * CELL, ground - (layer + 1) * CELL, None)
    d.rectangle((0, ground, w - 1, h - 1), fill=pal.EARTH[2] + (255,))
    d.line((0, ground, w - 1, ground), fill=pal.GREEN[3] + (255,), width=2)
    zone_top = ground - 6 * CELL
    d.rectangle((3, zone_top - 1, 4 + 5 * CELL, ground), outline=(76, 200, 80, 255))
    return img, d, ground


def sixlayer():
    img, _, _ = _tower_frame([6, 6, 6, 6, 6])
    return canvas.upscale(img, 2)


def towerdemo():
    img, d, ground = _tower_frame([3, 2, 2, 1, 0])
    # A T-block held over the tower: the cells that would rest on something are green,
    # the one that would hang in the air is red.
    green, red = (60, 220, 70), (235, 40, 40)
    cells = [(1, 2, green), (2, 2, green), (3, 2, red), (2, 3, green)]  # (column, layer, tint)
    for col, layer, tint in cells:
        _mini_block(d, 4 + col * CELL, ground - (layer + 1) * CELL, tint)
    # The pointer holding it.
    x, y = 4 + 2 * CELL + 5, ground - 3 * CELL - 2
    d.polygon([(x, y), (x, y + 9), (x + 2, y + 7), (x + 4, y + 11), (x + 5, y + 10), (x + 3, y + 6), (x + 6, y + 6)],
              fill=(240, 240, 236, 255), outline=pal.INK + (255,))
    return canvas.upscale(img, 2)
