"""The Windows game as the wine tests play it: orvanta.exe running on a virtual display, and
a new game started in the first save slot with the mouse and the keyboard."""
import os
import re
import subprocess
import time

from window_test_support import close_and_expect_exit_0, fail, run, screenshot, wait_for_window


def geometry(env, window):
    """The window's place and size on the display, as (x, y, width, height)."""
    out = run(["xdotool", "getwindowgeometry", str(window)], env).stdout
    place = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    if not place or not size:
        fail("cannot read the window's geometry: %r" % out)
    return tuple(int(v) for v in place.groups() + size.groups())


class Game:
    """orvanta.exe running on the virtual display."""

    def __init__(self, program, env):
        self.env = env
        self.process = subprocess.Popen(["wine", program], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.window = wait_for_window(env, self.process, seconds=120)
        if self.window is None:
            self.kill()
            fail("no visible window titled orvanta appeared (exit %s): %s" % (self.process.returncode,
                                                                              self.process.stderr.read()))
        time.sleep(1.5)  # the first frames reach the display
        self.x, self.y, self.width, self.height = geometry(env, self.window)

    def expect_frame(self, left, top, width, height):
        """The display shows the client area (the game) of a window whose outer rectangle,
        frame and title bar included, is the one given: the client lies inside it, short of
        it by no more than a frame's and a title bar's width."""
        inside = (left <= self.x and top <= self.y and self.x + self.width <= left + width
                  and self.y + self.height <= top + height)
        if not inside or self.width < width - 24 or self.height < height - 80:
            fail("the game's client area is %d × %d at (%d, %d): not that of a %d × %d window at (%d, %d)"
                 % (self.width, self.height, self.x, self.y, width, height, left, top))

    def click(self, dx, dy):
        """Clicks at an offset from the centre of the window, where the cover's pages are laid out."""
        x, y = self.width // 2 + dx, self.height // 2 + dy
        run(["xdotool", "mousemove", "--window", str(self.window), str(x), str(y)], self.env)
        time.sleep(0.2)
        run(["xdotool", "click", "1"], self.env)
        time.sleep(1.0)

    def close(self):
        """Closes the window; the program must end with exit code 0."""
        close_and_expect_exit_0(self.env["DISPLAY"], self.window, self.process, seconds=60)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


def new_game_in_first_slot(played, env, documents, shots):
    """From the cover's name page: the name "Ann", its confirmation, the difficulty, the
    first slot; the game's save file must then appear in `documents`."""
    played.click(0, -42)
    run(["xdotool", "type", "--delay", "100", "Ann"], env)
    time.sleep(0.5)
    played.click(0, 5)     # CONFIRM
    played.click(143, 40)  # OK
    played.click(0, 120)   # CONFIRM the difficulty
    played.click(0, -90)   # the first, empty slot
    save = os.path.join(documents, "game.save")
    deadline = time.monotonic() + 30
    while not os.path.exists(save) and time.monotonic() < deadline:
        time.sleep(0.5)
    if not os.path.exists(save):
        screenshot(env, played.window, os.path.join(shots, "orvanta_wine_nosave.png"))
        fail("no save file appeared in %s" % documents)
