#!/usr/bin/env python3
"""The installed game end to end: installs the build into a scratch folder, checks that a
missing game code file, a missing display and one that cannot be opened each end the
program with exit code 1 and a clear message, then runs it in a real window on a virtual
display of its own: the window appears titled "orvanta" only once drawn, shows the cover,
and closing it ends the program with exit code 0.

    orvanta_window_test.py <build folder> <folder for the screenshot>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_test_support import close_and_expect_exit_0, fail, find_window, install_game, run, virtual_display

BUILD, OUT = sys.argv[1], sys.argv[2]


def free_display_number():
    """A display number no X server on this machine answers to."""
    number = 900
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return number


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_e2e_")
    try:
        game = os.path.join(scratch, "game")
        program = install_game(BUILD, game)
        for part in ["orvanta", "libengine.so", "libengine_http.so", "libaudio_player.so", "libaudio_mixer.so",
                     "liburl_launcher.so", "data/app.so",
                     "data/assets/images/cover.jpg", "data/assets/fonts/fonts.txt"]:
            if not os.path.exists(os.path.join(game, part)):
                fail("the installed game has no " + part)

        home = os.path.join(scratch, "home")  # the save box goes to its documents folder
        os.makedirs(home)
        env = dict(os.environ, HOME=home)
        env.pop("WAYLAND_DISPLAY", None)

        # No display: exit 1, pointing at xvfb-run.
        headless = dict(env)
        headless.pop("DISPLAY", None)
        result = run([program], headless)
        if result.returncode != 1 or "xvfb-run" not in result.stderr:
            fail("without a display: exit %d, %r" % (result.returncode, result.stderr))

        # A display that cannot be opened: exit 1, naming it, rather than a game running unseen.
        missing = dict(env, DISPLAY=":%d" % free_display_number())
        try:
            result = run([program], missing)
        except subprocess.TimeoutExpired:
            fail("on the display %s, which cannot be opened, the game ran on unseen" % missing["DISPLAY"])
        if result.returncode != 1 or "cannot open the display \"%s\"" % missing["DISPLAY"] not in result.stderr:
            fail("on a display that cannot be opened: exit %d, %r" % (result.returncode, result.stderr))

        # No game code: exit 1, naming the file (before any window is opened).
        app = os.path.join(game, "data", "app.so")
        os.rename(app, app + ".away")
        result = run([program], headless)
        os.rename(app + ".away", app)
        if result.returncode != 1 or "cannot load the game code" not in result.stderr or "app.so" not in result.stderr:
            fail("without app.so: exit %d, %r" % (result.returncode, result.stderr))

        with virtual_display() as display:
            env["DISPLAY"] = display
            game_process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                window = None
                deadline = time.monotonic() + 60
                while window is None and time.monotonic() < deadline and game_process.poll() is None:
                    time.sleep(0.2)
                    window = find_window(env, visible_only=True)
                if window is None:
                    game_process.kill()
                    out, err = game_process.communicate()
                    fail("no visible window titled orvanta appeared (exit %s): %s" % (game_process.returncode, err))
                time.sleep(0.5)  # let a frame or two reach the display
                shot = os.path.join(OUT, "orvanta_window.png")
                subprocess.run(["import", "-window", str(window), shot], env=env, check=True, timeout=30)
                size = run(["identify", "-format", "%w %h", shot], env).stdout.split()
                if size != ["1280", "720"]:
                    fail("the window is %s, not 1280 x 720" % size)
                # The cover is a picture: a blank or one-colour window has no spread of values.
                spread = float(run(["convert", shot, "-colorspace", "Gray", "-format", "%[fx:standard_deviation]", "info:"], env).stdout)
                if spread < 0.05:
                    fail("the window looks blank (grey spread %.4f); see %s" % (spread, shot))

                close_and_expect_exit_0(env["DISPLAY"], window, game_process)
                print("ok: window shown, cover drawn (grey spread %.3f), closed with exit code 0; %s" % (spread, shot))
            finally:
                if game_process.poll() is None:
                    game_process.kill()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
