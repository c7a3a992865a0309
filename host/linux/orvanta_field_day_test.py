#!/usr/bin/env python3
"""A day of play in the installed game, in a real window on a virtual display: a new game
from the cover (name, difficulty, an empty slot), the introduction, the first field day
with its tutorial; a walk up with the Up key, then as long a drag upwards on the ground,
which must scroll the field about as far; back down to the portal with the arrow keys,
"No", a step off it and back on (or, if he still stood in the gate, the question asked
again at once): the question asked again must answer; "Yes", the day's summary and "OK".
Then the window is closed and orvanta-saves shows the slot moved on to the shop with the
day's health.

The walk and the drag are compared by how far each scrolled in a second of the world's
time while it was held, which the game's recording of the day tells: on a busy machine
xdotool's key and button reach the game later than asked, and the world's steps are cut
at a tenth of a second, so the same 0.8 s asked of both is not the same time for each.

    orvanta_field_day_test.py <build folder> <folder for the screenshots>

The places tapped are where the screens put their buttons in the 1280 x 720 window.
"""
import os
import shutil
import sys
import tempfile
import time

from window_test_support import (band_differences, click, close_and_expect_exit_0, drag, fail, grey_picture,
                                 install_game, own_home, run, screenshot, scrolled_down, start_game, virtual_display)

BUILD, OUT = sys.argv[1], sys.argv[2]
KEY_UP = "1073741906"  # SDLK_UP
LONGEST_WORLD_STEP_US = 100000  # a late frame moves the world on by no more than this
TILE = 720 // 8  # the ground's tile in the window: its dirt repeats from one to the next
# How fast an unladen player walks in the window: 260 units a second, in a window whose field
# is scaled by 720 / 960. It only says which of the shifts a tile apart the picture moved by.
WALK_SPEED = 260 * 720 / 960
MOST_SCROLL = 400  # the farthest a walk may scroll the band, which stays inside the window


def recorded_day(home):
    """The last field day as the game wrote it down: each turn's step in microseconds, and
    each input as (turn, words)."""
    found = [os.path.join(folder, "orvanta-last-day.replay") for folder, _, files in os.walk(home)
             if "orvanta-last-day.replay" in files]
    if not found:
        fail("the game wrote down no field day under " + home)
    steps, inputs = [], []
    with open(found[0]) as day:
        for line in day:
            words = line.split()
            if words and words[0] == "steps":
                steps += [int(w) for w in words[1:]]
            elif words and words[0].isdigit():
                inputs.append((int(words[0]), words[1:]))
    return steps, inputs


def world_seconds(steps, first, last):
    """The world's time from the turn `first` up to the turn `last`."""
    return sum(min(step, LONGEST_WORLD_STEP_US) for step in steps[first:last]) / 1e6


def held(steps, inputs):
    """The world's time the last walk up (the Up key) before the drag and the drag were held."""
    def find(kind, within):
        found = next((i for i in within if inputs[i][1][:len(kind)] == kind), None)
        if found is None:
            fail("the recorded day has no %s among its inputs %r: %r" % (" ".join(kind), within, inputs[:60]))
        return found

    def after(i):
        return range(i, len(inputs))

    def before(i):
        return range(i - 1, -1, -1)

    # The tutorial's buttons are tapped before the first walk; the drag comes after the walks.
    pressed = find(["down"], after(find(["keyup", KEY_UP], after(0))))
    moved = find(["move"], after(pressed))
    let_go = find(["up"], after(moved))
    release = find(["keyup", KEY_UP], before(pressed))
    # A held key repeats its keydown: the walk starts at the first after the walk before's keyup.
    walk = find(["keydown", KEY_UP], after(find(["keyup", KEY_UP], before(release)) + 1))
    return (world_seconds(steps, inputs[walk][0], inputs[release][0]),
            world_seconds(steps, inputs[moved][0], inputs[let_go][0]))


def scrolled_near(before, after, band, expected):
    """How far a walk scrolled the field, where its speed expects `expected` px.
    The dirt repeats from tile to tile, so with threats passing through the band a shift a
    tile off can match a little better than the true one: the best match less than half a
    tile from the expected shift is taken, when it is about as good as the best anywhere.
    When it is plainly worse the picture did not move about so far (a drag that walks
    slower or not at all matches a shift whole tiles from its own many times worse), and
    the best anywhere is what the walk scrolled."""
    anywhere = band_differences(before, after, *band, range(MOST_SCROLL + 1))
    best = min(anywhere, key=anywhere.get)
    near = [shift for shift in anywhere if abs(shift - expected) < TILE / 2]
    if not near:
        return best
    best_near = min(near, key=anywhere.get)
    return best_near if anywhere[best_near] <= 1.5 * anywhere[best] else best


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_day_")
    try:
        game = os.path.join(scratch, "game")
        program = install_game(BUILD, game)
        home, env = own_home(scratch)
        with virtual_display() as display:
            env["DISPLAY"] = display
            process, window = start_game(program, env)
            try:
                run(["xdotool", "windowfocus", str(window)], env)

                def tap(x, y, wait=0.8):
                    click(env, window, x, y)
                    time.sleep(wait)

                def keys(*args):
                    run(["xdotool"] + list(args), env)

                time.sleep(1.5)  # the cover fades in
                tap(640, 502)  # "New Game"
                tap(640, 322, 0.3)  # the name field
                keys("type", "--delay", "50", "Ann")
                tap(640, 362)  # "CONFIRM"
                tap(784, 399)  # "OK": the name is final
                tap(640, 478)  # "CONFIRM" the difficulty (real)
                tap(640, 270)  # the first slot, "This is empty"
                for _ in range(19):  # the introduction, line by line
                    tap(640, 100, 0.25)
                time.sleep(3.5)  # the day card, then the field
                for _ in range(3):
                    tap(784, 468, 0.4)  # "Next"
                tap(792, 468)  # "OK": the tutorial is done

                # Up, off the bottom of the field where the camera stands still; then a
                # while of the Up key and as long a drag upwards scroll about as far.
                # A band of ground either side of the player, below the health bar: wide,
                # as the dirt between the heaps of trash repeats from tile to tile.
                band = (list(range(40, 560, 4)) + list(range(720, 1240, 4)), range(150, 300, 3))

                def walk_up(seconds):
                    keys("keydown", "Up")
                    time.sleep(seconds)
                    keys("keyup", "Up")
                    time.sleep(0.3)

                # Short: the threats close in on whoever stays long. On a busy machine the
                # world gets less time than asked, so he walks on in short steps until the
                # ground scrolls: from there on the camera follows him.
                walk_up(0.7)
                at_start = grey_picture(env, window)
                for _ in range(6):
                    walk_up(0.2)
                    followed = grey_picture(env, window)
                    scrolled = scrolled_down(at_start, followed, *band, most=100)
                    at_start = followed
                    if scrolled > 0:
                        break
                walk_up(0.8)
                by_key = grey_picture(env, window)
                drag(env, window, (640, 560), (640, 500), steps=1, hold=0.8)
                time.sleep(0.3)
                by_drag = grey_picture(env, window)
                screenshot(env, window, os.path.join(OUT, "orvanta_field_dragged.png"))

                # Down to the portal, which stands right below where the day started.
                keys("keydown", "Down")
                time.sleep(4.5)
                keys("keyup", "Down")
                time.sleep(0.5)
                screenshot(env, window, os.path.join(OUT, "orvanta_field_leave.png"))
                tap(872, 380)  # "No", and a step off the portal and back onto it
                keys("keydown", "Up")
                time.sleep(0.4)
                keys("keyup", "Up")
                keys("keydown", "Down")
                time.sleep(1.5)
                keys("keyup", "Down")
                time.sleep(0.5)
                screenshot(env, window, os.path.join(OUT, "orvanta_field_leave_again.png"))
                tap(812, 380)  # "Yes"
                screenshot(env, window, os.path.join(OUT, "orvanta_field_summary.png"))
                tap(640, 568, 1.5)  # "OK"
                close_and_expect_exit_0(display, window, process)
            finally:
                if process.poll() is None:
                    process.kill()

        key_held, drag_held = held(*recorded_day(home))
        key_scroll = scrolled_near(at_start, by_key, band, WALK_SPEED * key_held)
        key_speed = key_scroll / max(key_held, 1e-3)
        drag_scroll = scrolled_near(by_key, by_drag, band, key_speed * drag_held)
        drag_speed = drag_scroll / max(drag_held, 1e-3)
        if key_speed < 125 or not 0.6 * key_speed <= drag_speed <= 1.4 * key_speed:
            fail("%.2f s of the Up key scrolled %d px, %.2f s of a drag upwards %d px (%d and %d px/s)" %
                 (key_held, key_scroll, drag_held, drag_scroll, key_speed, drag_speed))

        shown = run([os.path.join(game, "orvanta-saves"), "show"], env)
        if shown.returncode != 0:
            fail("orvanta-saves show: exit %d, %s" % (shown.returncode, shown.stderr))
        slot = [line for line in shown.stdout.splitlines() if line.startswith("Slot 0:")]
        if not slot or "name: Ann" not in slot[0] or "stage: GameStage.shop" not in slot[0]:
            fail("the first slot did not move on to the shop; orvanta-saves shows:\n" + shown.stdout +
                 "\nsee the screenshots in " + OUT)
        # He may come back bitten from the walk; the night at home tops him up by 0.45 on
        # the real difficulty, to at most full health.
        health = float(slot[0].split("health: ")[1].rstrip(")"))
        if not 0.45 <= health <= 1.0:
            fail("the day's health was not saved:\n" + slot[0])
        print("ok: a new game played through its first day (%.2f s of the Up key scrolled %d px, %.2f s of a drag "
              "%d px); %s" % (key_held, key_scroll, drag_held, drag_scroll, slot[0]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
