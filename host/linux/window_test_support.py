"""What the tests of the installed game in a real window share: installing the build into
a scratch folder, a virtual display of their own, finding the game's window, clicking in
it, taking its picture, closing it the way a window manager does, and what a crash leaves in
the game's log (the wine tests use these too)."""
import contextlib
import ctypes
import os
import re
import subprocess
import sys
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd, env, timeout=30):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)


def install_game(build, folder):
    """Installs the build into `folder` and returns the program's path."""
    installed = subprocess.run(["cmake", "--install", build, "--prefix", folder], capture_output=True, text=True)
    if installed.returncode != 0:
        fail("install failed:\n" + installed.stderr)
    return os.path.join(folder, "orvanta")


def own_home(scratch):
    """A home folder of the game's own under `scratch`, so its documents folder (the saves
    and the player's settings) starts empty, and the environment that points there."""
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    env = dict(os.environ, HOME=home)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("XDG_CONFIG_HOME", None)
    return home, env


@contextlib.contextmanager
def virtual_display(size="1600x900"):
    """A virtual display of our own; yields its name (":N") once it is ready.

    The display never resets: by default an X server starts over whenever its last client
    leaves, and refuses the connections that arrive meanwhile (4 % of them, with three
    clients coming and going). Between one xdotool and the next, the game starting would
    then find no display at all."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24", "-nolisten", "tcp",
                             "-noreset"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    try:
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start")
        yield ":" + number
    finally:
        xvfb.terminate()
        xvfb.wait()


def find_window(env, visible_only):
    cmd = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", "^orvanta$"]
    found = run(cmd, env).stdout.split()
    return int(found[0]) if found else None


def wait_for_window(env, process, seconds=60):
    """The game's window once it is visible, or None if the game ended or it never showed."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and process.poll() is None:
        time.sleep(0.2)
        window = find_window(env, visible_only=True)
        if window is not None:
            return window
    return None


def start_game(program, env):
    """Starts the installed game and returns it with its window, once the window is visible;
    a game whose window never shows is ended and the test fails with what it printed."""
    game = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    window = wait_for_window(env, game)
    if window is None:
        game.kill()
        fail("no visible window titled orvanta appeared: %s" % game.communicate()[1])
    return game, window


def click(env, window, x, y):
    """A left click at (x, y) inside the window."""
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"], env=env, check=True,
                   timeout=30)


def drag(env, window, start, end, steps=12, hold=0.0):
    """A left-button drag inside the window: press at `start`, move to `end` in equal steps,
    hold it there for `hold` seconds, release there."""
    (x0, y0), (x1, y1) = start, end
    move = ["xdotool", "mousemove", "--window", str(window)]
    subprocess.run(move + [str(x0), str(y0), "mousedown", "1"], env=env, check=True, timeout=30)
    for i in range(1, steps + 1):
        subprocess.run(move + [str(x0 + (x1 - x0) * i // steps), str(y0 + (y1 - y0) * i // steps)], env=env, check=True,
                       timeout=30)
        time.sleep(0.03)
    time.sleep(hold)
    subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True, timeout=30)


def screenshot(env, window, path):
    subprocess.run(["import", "-window", str(window), path], env=env, check=True, timeout=30)
    return path


def grey_picture(env, window):
    """The window's picture in grey: (width, height, one byte a pixel, row by row)."""
    pgm = subprocess.run(["import", "-window", str(window), "-colorspace", "Gray", "-depth", "8", "pgm:-"], env=env,
                         check=True, capture_output=True, timeout=30).stdout
    magic, width, height = pgm.split(maxsplit=3)[:3]
    if magic != b"P5":
        fail("import gave no grey picture")
    width, height = int(width), int(height)
    return width, height, pgm[-width * height:]


def difference(env, shot, golden, region=None):
    """How far a screenshot is from a picture the harness drew: the RMSE of both at 64 x 36
    in grey, from 0 (same) to 1. Loose on purpose: fonts and filtering differ a little.
    `region` (x, y, width, height) compares only that part of both, where the rest differs
    by chance (a field's ground is drawn from the day's own seed)."""
    crop = ["-crop", "%dx%d+%d+%d" % (region[2], region[3], region[0], region[1]), "+repage"] if region else []
    small = []
    for i, picture in enumerate([shot, golden]):
        out = shot + ".%d.pgm" % i
        subprocess.run(["convert", picture] + crop + ["-colorspace", "Gray", "-resize", "64x36!", out], env=env,
                       check=True, timeout=30)
        small.append(out)
    result = run(["compare", "-metric", "RMSE", small[0], small[1], "null:"], env)
    value = re.search(r"\(([\d.e-]+)\)", result.stderr)
    if not value:
        fail("cannot compare %s with %s: %r" % (shot, golden, result.stderr))
    return float(value.group(1))


def band_differences(before, after, columns, rows, shifts):
    """How unlike the picture in `columns` x `rows` (ranges) of `before` is the one each of
    `shifts` pixels lower in `after` (grey pictures of one size): {shift: difference}, 0
    where they are the same."""
    width, _, old = before
    _, _, new = after
    return {shift: sum(abs(old[y * width + x] - new[(y + shift) * width + x]) for y in rows for x in columns)
            for shift in shifts}


def scrolled_down(before, after, columns, rows, most):
    """How far the picture in `columns` x `rows` (ranges) moved down from `before` to
    `after` (grey pictures of one size), from 0 to `most` pixels: where the band matches
    best. A world seen through a camera that goes up scrolls down."""
    differences = band_differences(before, after, columns, rows, range(most + 1))
    return min(differences, key=differences.get)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def expect_crash_reported(how, reason, result, log, previous, before):
    """A run crashed on purpose (ORVANTA_TEST_CRASH=`how`) left `reason`, the stack and the
    function it crashed in, in the log and on the console, and kept the run before's log
    (`before`) as the previous one. Returns this run's log."""
    written = read(log)
    for text in [reason, "the stack when it crashed", "orvantaCrashOnPurposeBy" + how.capitalize()]:
        if text not in written:
            fail("crashed by %s, the log lacks %r:\n%s" % (how, text, written))
        if text not in result.stderr:
            fail("crashed by %s, the console lacks %r:\n%s" % (how, text, result.stderr))
    if read(previous) != before:
        fail("orvanta.previous.log is not the run before's log")
    return written


def close_and_expect_exit_0(display, window, process, seconds=30):
    """Closes the window the way a window manager does; the program must then end, with exit
    code 0. Returns what it printed, as (stdout, stderr)."""
    close_window(display, window)
    try:
        out, err = process.communicate(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("the program did not end after its window was closed")
    if process.returncode != 0:
        fail("closing the window ended the program with exit code %d: %s" % (process.returncode, err))
    return out, err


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
