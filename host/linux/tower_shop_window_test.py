#!/usr/bin/env python3
"""The shop and the tower in the installed game, in a real window on a virtual display of
its own: a game saved in the shop (written through the game's save repository) is loaded
from the cover; the player buys the shoe, leaves with "Quit", drags a square onto the
tower with the mouse, ends the day with "Yes", and closes the window. `orvanta-saves show`
must then find the purchase, the placed block and the next day in the slot. Then a game
saved at the tower with the tower already finished (the window was closed before the
victory was taken) is loaded: the victory shows without a block dropped, and "Get your
reward" leads to the ending.

    tower_shop_window_test.py <build folder> <folder for screenshots>
"""
import os
import shutil
import sys
import tempfile
import time

from window_test_support import (click, close_and_expect_exit_0, drag, fail, install_game, run, screenshot, start_game,
                                 virtual_display)

BUILD, OUT = sys.argv[1], sys.argv[2]

# Where things are in the 1280 x 720 window (see the screens' pictures).
LOAD_GAME = (640, 580)
FIRST_SLOT = (640, 270)
SHOE_CARD = (850, 155)
PURCHASE = (212, 390)
QUIT = (212, 438)
FIRST_BLOCK = (1165, 18)    # 10 in from the corner of the first block in stock
OVER_COLUMN_2 = (530, 300)  # the dragged picture's left edge then lies before the tower's third column
EXIT = (32, 32)
YES = (811, 381)            # in the question "Finish the tower building?"
SECOND_SLOT = (640, 380)
GET_YOUR_REWARD = (640, 416)


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_tower_shop_e2e_")
    try:
        program = install_game(BUILD, os.path.join(scratch, "game"))
        home = os.path.join(scratch, "home")
        documents = os.path.join(home, "Documents")
        os.makedirs(documents)
        # Ann on day 3 in the shop with $7.50, owning nothing but two square blocks; the
        # tower's tutorial read.
        saved = run([os.path.join(BUILD, "app", "store", "orvanta_test_save"), documents, "0", "Ann", "shop",
                     "money=7.5", "day=3", "block4=2", "hint=tower"], os.environ)
        if saved.returncode != 0:
            fail("could not save the game in the shop: " + saved.stderr)
        # Bo, whose tower stands finished, with nothing left in stock.
        saved = run([os.path.join(BUILD, "app", "store", "orvanta_test_save"), documents, "1", "Bo", "tower", "hint=tower"]
                    + ["tower%d=6" % column for column in range(5)], os.environ)
        if saved.returncode != 0:
            fail("could not save the finished tower: " + saved.stderr)

        env = dict(os.environ, HOME=home)
        for variable in ("WAYLAND_DISPLAY", "XDG_CONFIG_HOME"):
            env.pop(variable, None)
        with virtual_display() as display:
            env["DISPLAY"] = display
            game, window = start_game(program, env)
            try:
                time.sleep(2)  # the cover's menu fades in
                click(env, window, *LOAD_GAME)
                time.sleep(1)
                click(env, window, *FIRST_SLOT)
                time.sleep(1)
                screenshot(env, window, os.path.join(OUT, "orvanta_shop.png"))
                for place in (SHOE_CARD, PURCHASE, QUIT):
                    click(env, window, *place)
                    time.sleep(0.5)
                drag(env, window, FIRST_BLOCK, OVER_COLUMN_2)
                time.sleep(0.5)
                screenshot(env, window, os.path.join(OUT, "orvanta_tower.png"))
                click(env, window, *EXIT)
                time.sleep(0.5)
                screenshot(env, window, os.path.join(OUT, "orvanta_tower_exit.png"))
                click(env, window, *YES)
                time.sleep(1.5)  # the day card, and the save written

                close_and_expect_exit_0(display, window, game)
            finally:
                if game.poll() is None:
                    game.kill()

            game, window = start_game(program, env)
            try:
                time.sleep(2)
                click(env, window, *LOAD_GAME)
                time.sleep(1)
                click(env, window, *SECOND_SLOT)
                time.sleep(2.5)  # the stars, then the victory
                screenshot(env, window, os.path.join(OUT, "orvanta_tower_victory.png"))
                click(env, window, *GET_YOUR_REWARD)
                time.sleep(1)
                close_and_expect_exit_0(display, window, game)
            finally:
                if game.poll() is None:
                    game.kill()

        shown = run([os.path.join(os.path.dirname(program), "orvanta-saves"), "show", documents], env)
        if shown.returncode != 0:
            fail("orvanta-saves show: exit %d: %s" % (shown.returncode, shown.stderr))
        expected = ["name: Ann", "builtTower: {0: 0, 1: 0, 2: 2, 3: 2, 4: 0}", "blocks: {0: 0, 1: 0, 2: 0, 3: 0, 4: 1, 5: 0}", "day: 4", "allGoods.Shoe: true",
                    "money: 5.0"]
        slots = {line[:7]: line for line in shown.stdout.splitlines() if line.startswith("Slot ")}
        missing = [part for part in expected if part not in slots.get("Slot 0:", "")]
        if missing:
            fail("the saved slot lacks %s (see %s):\n%s" % (missing, os.path.join(OUT, "orvanta_tower.png"), shown.stdout))
        if "stage: GameStage.ending" not in slots.get("Slot 1:", ""):
            fail("the finished tower did not lead to the ending (see %s):\n%s" %
                 (os.path.join(OUT, "orvanta_tower_victory.png"), shown.stdout))
        print("ok: bought the shoe, placed a square on the tower's third and fourth columns, ended the day; a finished "
              "tower loaded led to the ending; saved:\n" + shown.stdout)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
