#!/usr/bin/env python3
"""Full screen in the installed game, in a real window on a virtual display with a small
window manager (a bare X server grants no full screen): F11 fills the screen, Alt+Enter
gives the window back at its size; full screen again and the game closed, the player
settings beside the saves say so, and the next start opens full screen, which F11 leaves
for the window at its size again.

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


def size(env, window):
    """The window's size on the display, as (width, height)."""
    out = run(["xwininfo", "-id", str(window)], env).stdout
    fields = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    try:
        return int(fields["Width"]), int(fields["Height"])
    except (KeyError, ValueError):
        fail("cannot read the window's size: %r" % out)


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
            finally:
                manager.terminate()
                manager.wait()
        print("ok: F11 and Alt+Enter switch full screen (%d x %d) and back (%d x %d); kept for the next start"
              % (SCREEN + WINDOW))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
