#!/usr/bin/env python3
"""The installed game end to end: installs the build into a scratch folder, checks that a
missing game code file and a missing display each end the program with exit code 1 and a
clear message, then runs it in a real window on a virtual display of its own: the window
appears titled "orvanta" only once drawn, shows the cover, and closing it ends the program
with exit code 0.

    orvanta_window_test.py <build folder> <folder for the screenshot>
"""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUILD, OUT = sys.argv[1], sys.argv[2]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd, env, timeout=30):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)


def close_window(display, window):
    """Asks the window to close the way a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        fail("cannot talk to the virtual display")
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = window
    event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def find_window(env, visible_only):
    cmd = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", "^orvanta$"]
    found = run(cmd, env).stdout.split()
    return int(found[0]) if found else None


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_e2e_")
    try:
        game = os.path.join(scratch, "game")
        installed = subprocess.run(["cmake", "--install", BUILD, "--prefix", game], capture_output=True, text=True)
        if installed.returncode != 0:
            fail("install failed:\n" + installed.stderr)
        program = os.path.join(game, "orvanta")
        for part in ["orvanta", "libengine.so", "libaudio_player.so", "liburl_launcher.so", "data/app.so",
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

        # No game code: exit 1, naming the file (before any window is opened).
        app = os.path.join(game, "data", "app.so")
        os.rename(app, app + ".away")
        result = run([program], headless)
        os.rename(app + ".away", app)
        if result.returncode != 1 or "cannot load the game code" not in result.stderr or "app.so" not in result.stderr:
            fail("without app.so: exit %d, %r" % (result.returncode, result.stderr))

        # A virtual display of our own; it tells us its number when it is ready.
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x900x24", "-nolisten", "tcp"],
                                pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        try:
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()
            if not number:
                fail("Xvfb did not start")
            env["DISPLAY"] = ":" + number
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

                close_window(env["DISPLAY"], window)
                try:
                    out, err = game_process.communicate(timeout=30)
                except subprocess.TimeoutExpired:
                    game_process.kill()
                    fail("the program did not end after its window was closed")
                if game_process.returncode != 0:
                    fail("closing the window ended the program with exit code %d: %s" % (game_process.returncode, err))
                print("ok: window shown, cover drawn (grey spread %.3f), closed with exit code 0; %s" % (spread, shot))
            finally:
                if game_process.poll() is None:
                    game_process.kill()
        finally:
            xvfb.terminate()
            xvfb.wait()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
