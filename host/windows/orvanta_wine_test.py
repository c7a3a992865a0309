#!/usr/bin/env python3
"""The installed Windows game end to end, under wine on a virtual display of its own.

Installs the Windows build into a scratch folder and runs it from there with nothing but
the installed files (no extra DLL path), in a wine prefix of the build's own:
  - without data/app.so it ends with exit code 1 and "Failed to create view controller.";
  - the window titled "orvanta" appears once drawn, showing the cover, at the size the
    program asks for at 96 DPI;
  - clicking "New Game" reaches the name page; a new game started from there writes its
    save file into the wine user's Documents folder, which the installed orvanta-saves.exe
    finds by itself and reads back as sound;
  - closing the window the way a window manager does ends the program with exit code 0;
  - closed in the middle of play, with a frame drawn every turn and the close arriving
    while a turn is queued, the game ends with exit code 0 every time of 20, and the save
    file stays sound;
  - closing keeps the window's place in the player settings beside the saves;
  - with the prefix at 144 DPI the window is made half as large again, at (15, 15): the
    place kept at 96 DPI opens as large as it was;
  - made larger, the game's view and its picture fill the window's new client area; its
    renderer then reset three times, the CPU's takes over, once, and draws the whole
    picture; then dragged onto a monitor of 144 DPI, the window takes the suggested
    rectangle and the view fills its client area at 1.5 pixels per point.

    orvanta_wine_test.py <build folder> <source folder>
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

BUILD, SOURCE = sys.argv[1], sys.argv[2]
GOLDENS = os.path.join(SOURCE, "app", "screens", "story", "goldens")
# The virtual display and the window's handling are those of the Linux build's window tests.
sys.path.insert(0, os.path.join(SOURCE, "host", "linux"))
from window_test_support import difference, fail, run, screenshot, virtual_display  # noqa: E402
from wine_game import Game, new_game_in_first_slot  # noqa: E402


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_wine_")
    try:
        game = os.path.join(scratch, "game")
        installed = run(["cmake", "--install", BUILD, "--prefix", game], os.environ, timeout=300)
        if installed.returncode != 0:
            fail("install failed:\n" + installed.stderr)
        for part in ["orvanta.exe", "orvanta-saves.exe", "libengine.dll", "libengine_http.dll", "libaudio_player.dll",
                     "libaudio_mixer.dll", "liburl_launcher.dll",
                     "SDL2.dll", "SDL2_image.dll", "SDL2_mixer.dll", "SDL2_ttf.dll", "libcurl.dll",
                     "libstdc++-6.dll", "data/app.so", "data/assets/images/cover.jpg", "data/assets/fonts/fonts.txt"]:
            if not os.path.exists(os.path.join(game, part)):
                fail("the installed game has no " + part)
        program = os.path.join(game, "orvanta.exe")

        # A prefix of this test's own, made once per build folder; the Windows programs find
        # their DLLs beside them, as on a player's machine.
        env = dict(os.environ, ORVANTA_WINE_PREFIX=os.path.join(BUILD, "wine-e2e"))
        made = run([os.path.join(SOURCE, "scripts", "wine-run"), "--prefix-only"], env, timeout=300)
        if made.returncode != 0:
            fail("no wine prefix for the game (exit %d):\n%s" % (made.returncode, made.stderr))
        prefix = made.stdout.strip()
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        env.pop("WINEPATH", None)
        documents = os.path.join(prefix, "drive_c", "users", os.environ.get("USER", "root"), "Documents")
        users = os.path.join(prefix, "drive_c", "users")
        for user in os.listdir(users):
            if os.path.isdir(os.path.join(users, user, "Documents")) and user != "Public":
                documents = os.path.join(users, user, "Documents")
        for name in os.listdir(documents):
            if name.startswith("game.") or name.startswith("orvanta-settings."):
                os.remove(os.path.join(documents, name))
        set_dpi(env, 96)
        with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as registry:
            if '"Managed"="N"' in registry.read():  # left by a run cut short
                set_registry(env, ["delete", X11_DRIVER, "/v", "Managed", "/f"])

        # A virtual display of our own, large enough for the window at 144 DPI.
        with virtual_display("2560x1600") as display:
            env["DISPLAY"] = display
            play(program, env, documents)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def play(program, env, documents):
    """The game end to end on the virtual display."""
    # No game code: exit 1 with the line, and no window ever shown.
    game = os.path.dirname(program)
    app = os.path.join(game, "data", "app.so")
    os.rename(app, app + ".away")
    result = run(["wine", program], env, timeout=120)
    os.rename(app + ".away", app)
    if result.returncode != 1 or "Failed to create view controller." not in result.stderr:
        fail("without app.so: exit %d, %r" % (result.returncode, result.stderr))

    played = Game(program, env)
    try:
        played.expect_frame(10, 10, 1280, 720)
        shot = screenshot(env, played.window, os.path.join(BUILD, "orvanta_wine_cover.png"))
        to_cover = difference(env, shot, os.path.join(GOLDENS, "cover_main.png"))
        to_name = difference(env, shot, os.path.join(GOLDENS, "cover_name.png"))
        if to_cover > 0.08 or to_cover >= to_name:
            fail("the window does not show the cover (%.3f from it, %.3f from the name page); see %s"
                 % (to_cover, to_name, shot))

        played.click(0, 145)  # New Game
        shot = screenshot(env, played.window, os.path.join(BUILD, "orvanta_wine_name.png"))
        to_cover = difference(env, shot, os.path.join(GOLDENS, "cover_main.png"))
        to_name = difference(env, shot, os.path.join(GOLDENS, "cover_name.png"))
        if to_name >= to_cover:
            fail("New Game did not reach the name page (%.3f from it, %.3f from the cover); see %s"
                 % (to_name, to_cover, shot))

        new_game_in_first_slot(played, env, documents, BUILD)

        played.close()
    finally:
        played.kill()
    if not os.path.exists(os.path.join(documents, "orvanta-settings.json")):
        fail("closing the game kept no player settings in %s" % documents)

    expect_save_of_ann(game, env)
    close_in_play(game, env)
    expect_save_of_ann(game, env)

    # A monitor at 144 DPI: the window is made half as large again, place and size, also
    # where it opens at the place kept when the game closed at 96 DPI.
    set_dpi(env, 144)
    try:
        scaled = Game(program, env)
        try:
            scaled.expect_frame(15, 15, 1920, 1080)
            scaled.close()
        finally:
            scaled.kill()
    finally:
        set_dpi(env, 96)
    window_changes(game, env)
    print("ok: cover, name page, save read back, exit codes 0 and 1, 20 closes in play, 96 and 144 DPI windows, "
          "a window made larger and moved to 144 DPI; see %s"
          % os.path.join(BUILD, "orvanta_wine_cover.png"))


@contextlib.contextmanager
def wine_session(env):
    """Keeps wine's own processes (its services, its desktop) running while the programs
    started inside come and go, as Windows keeps its own. Each program still starts afresh
    as a process of its own; without this, wine would shut its whole session down after each
    one and boot it again for the next."""
    keeper = subprocess.Popen(["wine", "cmd"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        # Once cmd answers, the session is up.
        keeper.stdin.write("echo ready\n")
        keeper.stdin.flush()
        while "ready" not in keeper.stdout.readline():
            if keeper.poll() is not None:
                fail("wine's session did not start")
        yield
    finally:
        keeper.stdin.close()  # cmd ends at the end of its input
        try:
            keeper.wait(timeout=60)
        except subprocess.TimeoutExpired:
            keeper.kill()
            keeper.wait()


X11_DRIVER = r"HKCU\Software\Wine\X11 Driver"


@contextlib.contextmanager
def windows_left_to_wine(env):
    """Windows that the display's window manager does not manage. There is none on the
    virtual display, and wine waits 2 s for it at every managed window's end; these windows
    end at once. Only the closes in play use them: they look at nothing on the display."""
    set_registry(env, ["add", X11_DRIVER, "/v", "Managed", "/t", "REG_SZ", "/d", "N", "/f"])
    try:
        yield
    finally:
        set_registry(env, ["delete", X11_DRIVER, "/v", "Managed", "/f"])


def set_registry(env, change):
    result = run(["wine", "reg"] + change, env, timeout=120)
    if result.returncode != 0:
        fail("cannot change wine's registry (%s): %r" % (" ".join(change), result.stderr))


def expect_save_of_ann(game, env):
    check = run(["wine", os.path.join(game, "orvanta-saves.exe"), "check"], env, timeout=120)
    if check.returncode != 0 or "Ann" not in run(["wine", os.path.join(game, "orvanta-saves.exe"), "show"], env, timeout=120).stdout:
        fail("orvanta-saves.exe does not read the save back: exit %d, %r %r" % (check.returncode, check.stdout, check.stderr))


def close_in_play(game, env):
    """The game closed 20 times in the middle of play (see close_in_play_main.cpp), each run
    beside the installed game's files, a fresh process each time inside one wine session;
    after each, the save file reads back as sound."""
    program = os.path.join(game, "orvanta_close_in_play.exe")
    shutil.copy(os.path.join(BUILD, "orvanta_close_in_play.exe"), program)
    output = os.path.join(game, "close_in_play.txt")

    def run_to_file(what, command):
        # Into a file, not a pipe: the wine processes a run starts for the session (its
        # desktop, its COM server) live on after it and would hold a pipe open.
        with open(output, "w") as out:
            try:
                result = subprocess.run(command, env=env, stdout=out, stderr=out, timeout=60)
            except subprocess.TimeoutExpired:
                fail("%s did not end within 60 s" % what)
        if result.returncode != 0:
            with open(output) as out:
                fail("%s ended with exit code %d: %r" % (what, result.returncode, out.read()[-900:]))

    with wine_session(env), windows_left_to_wine(env):
        for attempt in range(20):
            run_to_file("closed in play, run %d" % (attempt + 1), ["wine", program])
            run_to_file("the save check after run %d" % (attempt + 1),
                        ["wine", os.path.join(game, "orvanta-saves.exe"), "check"])


def window_changes(game, env):
    """The game's window made larger, its renderer reset three times, then the window dragged
    onto a monitor of 144 DPI (see window_changes_main.cpp)."""
    program = os.path.join(game, "orvanta_window_changes.exe")
    shutil.copy(os.path.join(BUILD, "orvanta_window_changes.exe"), program)
    try:
        result = run(["wine", program], env, timeout=60)
    except subprocess.TimeoutExpired:
        fail("made larger and moved to a 144-DPI monitor, the game did not end within 60 s")
    if result.returncode != 0:
        fail("made larger and moved to a 144-DPI monitor: exit code %d: %s"
             % (result.returncode, result.stderr.strip()[-900:]))
    took_over = "orvanta: drawing with the CPU (software) from now on: the renderer was reset 3 times within a minute"
    if result.stdout.count(took_over) != 1:
        fail("reset three times, the renderer was not replaced by the CPU's once; it said: %r" % result.stdout[-900:])


def set_dpi(env, dpi):
    """The screen DPI of the wine prefix, which wine reports for every monitor."""
    result = run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                  "/d", str(dpi), "/f"], env, timeout=120)
    if result.returncode != 0:
        fail("cannot set the prefix to %d DPI: %r" % (dpi, result.stderr))
    run(["wineserver", "-w"], env, timeout=120)


main()
