#!/usr/bin/env python3
"""A new game started with the keyboard alone, in the installed game in a real window on a
virtual display: from the cover (Tab shows the focus on "New Game", Enter presses it), the
name typed and confirmed with Enter, the difficulty's CONFIRM reached with Tab, the first
slot taken with Enter, the introduction read on with Enter, to the day's card and the
field with its tutorial. The mouse never moves.

The field must show (the picture nearer the field's tutorial than the day's card or the
introduction), the slot must hold the new game at the day it started, and Esc on the
field must put up the "Paused" veil with the focus on "Resume", so that Space lifts it.

    orvanta_keyboard_window_test.py <build folder> <source folder> <folder for the screenshots>
"""
import os
import shutil
import sys
import tempfile
import time

from window_test_support import (close_and_expect_exit_0, difference, fail, install_game, own_home, run, screenshot,
                                 start_game, virtual_display)

BUILD, SOURCE, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
STORY = os.path.join(SOURCE, "app", "screens", "story", "goldens")
FIELD = os.path.join(SOURCE, "app", "screens", "field", "goldens")
TUTORIAL = (440, 210, 400, 300)  # the field tutorial's panel in a 1280 x 720 window


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_keys_")
    try:
        game = os.path.join(scratch, "game")
        program = install_game(BUILD, game)
        _, env = own_home(scratch)
        with virtual_display() as display:
            env["DISPLAY"] = display
            process, window = start_game(program, env)
            try:
                run(["xdotool", "windowfocus", str(window)], env)

                def key(name, wait=0.6):
                    run(["xdotool", "key", "--window", str(window), name], env)
                    time.sleep(wait)

                time.sleep(1.5)  # the cover fades in
                key("Tab")     # the focus shows, on "New Game"
                key("Return")  # the name page, typing into its field
                run(["xdotool", "type", "--window", str(window), "--delay", "50", "Ann"], env)
                key("Return")  # "Your name is Ann", with "OK" focused
                key("Return")
                for _ in range(3):  # from the first card to "CONFIRM"
                    key("Tab", 0.3)
                key("Return")  # the difficulty as it stands (real)
                key("Return")  # the first slot, "This is empty"
                for _ in range(19):  # the introduction, line by line
                    key("Return", 0.3)
                time.sleep(3.5)  # the day's card, then the field

                # Where the field's tutorial stands: the ground around it is the day's own.
                field = screenshot(env, window, os.path.join(OUT, "orvanta_keyboard_field.png"))
                to_field = difference(env, field, os.path.join(FIELD, "tutorial_0_1280x720.png"), TUTORIAL)
                others = {name: difference(env, field, os.path.join(STORY, name + ".png"), TUTORIAL)
                          for name in ["day", "cover_save", "introduction_job", "introduction_wife"]}
                nearest = min(others, key=others.get)
                if to_field >= others[nearest]:
                    fail("the keyboard did not reach the field: the window is %.3f from the field's tutorial, "
                         "%.3f from %s; see %s" % (to_field, others[nearest], nearest, field))

                # The tutorial's pages with Enter; then Esc pauses the field, and Space, pressing
                # "Resume" where the focus starts, lifts the veil.
                for _ in range(4):
                    key("Return", 0.4)
                before = screenshot(env, window, os.path.join(OUT, "orvanta_keyboard_playing.png"))
                key("Escape")
                paused = screenshot(env, window, os.path.join(OUT, "orvanta_keyboard_paused.png"))
                key("space")
                resumed = screenshot(env, window, os.path.join(OUT, "orvanta_keyboard_resumed.png"))
                veil = difference(env, paused, before)
                lifted = difference(env, resumed, before)
                if veil < 0.02 or lifted > veil / 2:
                    fail("Esc on the field and Space did not show and lift the veil (%.3f with it, %.3f after); see %s"
                         % (veil, lifted, paused))
                close_and_expect_exit_0(display, window, process)
            finally:
                if process.poll() is None:
                    process.kill()

        shown = run([os.path.join(game, "orvanta-saves"), "show"], env)
        slot = [line for line in shown.stdout.splitlines() if line.startswith("Slot 0:")]
        if not slot or "name: Ann" not in slot[0] or "stage: GameStage.day" not in slot[0]:
            fail("the first slot does not hold Ann's new game at its first day; orvanta-saves shows:\n"
                 + shown.stdout + shown.stderr)
        print("ok: a new game by keyboard alone reached the field (%.3f from its tutorial, %.3f from %s); "
              "Esc put up the veil (%.3f) and Space lifted it (%.3f); %s"
              % (to_field, others[nearest], nearest, veil, lifted, slot[0]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
