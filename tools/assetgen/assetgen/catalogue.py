"""Every picture the game loads, by file name, with the function that draws it."""
from . import characters, creatures, items, portraits, scenes, tiles, tutorial


def images():
    """Yields (file name under images/, picture) in a fixed order."""
    zombie = characters.zombie()
    mosquito = creatures.mosquito()
    portal = creatures.portal()
    yield "tile.png", tiles.tile_strip()
    yield "main_ch.png", characters.main_character()
    yield "zombie.png", zombie
    yield "ghost.png", creatures.ghost()
    yield "mosquito.png", mosquito
    yield "explosion.png", creatures.explosion()
    yield "portal.png", portal
    yield "arrow.png", creatures.arrow()
    yield "block.png", items.block()
    yield "soil.png", items.soil()
    yield "wood.png", items.wood()
    yield "bag.png", items.trash_bag()
    yield "bottle.png", items.bottle()
    yield "can.png", items.can()
    yield "health_background.png", items.health_background()
    yield "health_bar.png", items.health_bar()
    yield "cover.jpg", scenes.cover()
    yield "home.png", scenes.home()
    yield "grey_sky.jpg", scenes.grey_sky()
    yield "office.jpg", scenes.office()
    yield "shipping.jpg", scenes.shipping()
    yield "pollution.jpg", scenes.pollution()
    yield "suffer.jpg", scenes.suffer()
    yield "lesswaste.jpg", scenes.lesswaste()
    yield "job.png", portraits.job()
    yield "wife.png", portraits.wife()
    yield "richman.png", portraits.richman()
    yield "officeboy.png", portraits.officeboy()
    yield "shoe.png", items.shoe()
    yield "jacket.png", items.jacket()
    yield "phone.png", items.phone()
    yield "basket.png", items.basket()
    yield "add_to_wallet.png", items.add_to_wallet()
    yield "sixlayer.png", tutorial.sixlayer()
    yield "towerdemo.png", tutorial.towerdemo()
    yield "zombie_image.png", tutorial.zombie_image(zombie)
    yield "mosquite_image.png", tutorial.mosquito_image(mosquito)
    yield "portal_image.png", tutorial.portal_image(portal)
    yield "icon.png", items.icon_sizes()[256]
