#!/usr/bin/env python3
"""Full screen in the installed game, in a real window on a virtual display with a small
window manager (a bare X server grants no full screen): F11 fills the screen, Alt+Enter
gives the window back at its size; full screen again and the game closed, the player
settings beside the saves say so, and the next start opens full screen, which F11 leaves
for the window at its size again.

Then the window's remembered place: one on the screen opens there, x and y each in its
place, and is kept so; one far off every screen and larger than it opens inside the
screen; one kept maximised opens maximised and keeps the place it goes back to.

    orvanta_full_screen_window_test.py <build folder>
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_test_support import close_and_expect_exit_0, fail, install_game, own_home, run, start_game, virtual_display

BUILD = sys.argv[1]
SCREEN = (1600, 900)
WINDOW = (1280, 720)


def geometry(env, window):
    """The window's place and size on the display, as (x, y, width, height)."""
    out = run(["xwininfo", "-id", str(window)], env).stdout
    fields = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    try:
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    except (KeyError, ValueError):
        fail("cannot read the window's place: %r" % out)


def size(env, window):
    """The window's size on the display, as (width, height)."""
    return geometry(env, window)[2:]


def wait_for_size(env, window, wanted, seconds=5):
    """The window's size once it is `wanted`, or its last size after `seconds`."""
    deadline = time.monotonic() + seconds
    now = size(env, window)
    while now != wanted and time.monotonic() < deadline:
        time.sleep(0.1)
        now = size(env, window)
    return now


def start_window_manager(env, tries=3):
    """A small window manager on the display, once it has taken the screen over. On a busy
    machine it has once ended at start without a word, so it is given a few tries."""
    for _ in range(tries):
        said = tempfile.TemporaryFile(mode="w+")
        manager = subprocess.Popen(["jwm"], env=env, stdout=said, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and manager.poll() is None:
            if "window id #" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env).stdout:
                return manager
            time.sleep(0.1)
        manager.kill()
        manager.wait()
        said.seek(0)
        print("the window manager did not start (exit %s): %s" % (manager.returncode, said.read()), file=sys.stderr)
    fail("the window manager did not start in %d tries" % tries)


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_full_")
    try:
        program = install_game(BUILD, os.path.join(scratch, "game"))
        home, env = own_home(scratch)
        with virtual_display("%dx%d" % SCREEN) as display:
            env["DISPLAY"] = display
            manager = start_window_manager(env)
            try:
                def key(window, name):
                    run(["xdotool", "key", "--window", str(window), name], env)

                def expect(window, wanted, what):
                    now = wait_for_size(env, window, wanted)
                    if now != wanted:
                        fail("%s: the window is %d x %d, not %d x %d" % ((what,) + now + wanted))

                process, window = start_game(program, env)
                try:
                    run(["xdotool", "windowactivate", "--sync", str(window)], env)
                    expect(window, WINDOW, "at start")
                    key(window, "F11")
                    expect(window, SCREEN, "after F11")
                    key(window, "alt+Return")
                    expect(window, WINDOW, "after Alt+Enter")
                    key(window, "F11")
                    expect(window, SCREEN, "after F11 again")
                    close_and_expect_exit_0(display, window, process)
                finally:
                    if process.poll() is None:
                        process.kill()

                kept = glob.glob(os.path.join(home, "**", "orvanta-settings.json"), recursive=True)
                if not kept:
                    fail("no player settings were kept under the home folder")
                with open(kept[0]) as f:
                    settings = json.load(f)
                if settings.get("fullScreen") is not True or (settings.get("window") or {}).get("width") != WINDOW[0]:
                    fail("the settings do not keep full screen and the window's size: %r" % settings)

                process, window = start_game(program, env)
                try:
                    run(["xdotool", "windowactivate", "--sync", str(window)], env)
                    expect(window, SCREEN, "at the next start")
                    key(window, "F11")
                    expect(window, WINDOW, "after F11 at the next start")
                    close_and_expect_exit_0(display, window, process)
                finally:
                    if process.poll() is None:
                        process.kill()
                remembered_places(program, env, kept[0], display)
            finally:
                manager.terminate()
                manager.wait()
        print("ok: F11 and Alt+Enter switch full screen (%d x %d) and back (%d x %d); kept for the next start; "
              "remembered places opened where they were, inside the screen, and maximised" % (SCREEN + WINDOW))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def remembered_places(program, env, settings_file, display):
    """Starts the game with each remembered place and looks where its window opens, then
    what the settings keep once it is closed."""
    def start_with(window_place):
        with open(settings_file, "w") as f:
            json.dump({"version": 1, "fullScreen": False, "window": window_place}, f)
        process, window = start_game(program, env)
        time.sleep(1)  # the window manager has put it up
        return process, window

    def close(process, window):
        try:
            close_and_expect_exit_0(display, window, process)
        finally:
            if process.poll() is None:
                process.kill()
        with open(settings_file) as f:
            return json.load(f)["window"]

    def near(a, b):
        return all(abs(p - q) <= 8 for p, q in zip(a, b))

    place = {"x": 130, "y": 70, "width": 900, "height": 500, "maximised": False}
    process, window = start_with(place)
    opened = geometry(env, window)
    kept = close(process, window)
    # The window's own corner is inside the window manager's frame, whose corner is the place.
    x, y, width, height = opened
    if not (130 <= x <= 130 + 16 and 70 <= y <= 70 + 40 and (width, height) == (900, 500)):
        fail("a place kept at (130, 70), 900 x 500 opened at (%d, %d), %d x %d" % opened)
    if (kept["x"], kept["y"], kept["width"], kept["height"]) != (130, 70, 900, 500) or kept["maximised"]:
        fail("the place at (130, 70) was kept as %r: it would open elsewhere next time" % kept)

    process, window = start_with({"x": 5000, "y": 3000, "width": 30000, "height": 30000})
    x, y, width, height = geometry(env, window)
    close(process, window)
    if x < 0 or y < 0 or x + width > SCREEN[0] or y + height > SCREEN[1]:
        fail("a place off the screen and larger than it opened at (%d, %d), %d x %d, not on the %d x %d screen"
             % ((x, y, width, height) + SCREEN))

    process, window = start_with({"x": 100, "y": 80, "width": 800, "height": 450, "maximised": True})
    opened = size(env, window)
    kept = close(process, window)
    if opened[0] <= 800 or opened[1] <= 450:
        fail("a place kept maximised opened at %d x %d, not maximised" % opened)
    if not kept["maximised"] or not near((kept["x"], kept["y"], kept["width"], kept["height"]), (100, 80, 800, 450)):
        fail("the maximised window was kept as %r, not maximised over (100, 80), 800 x 450" % kept)


main()
