#!/usr/bin/env python3
"""The end of a game in the installed program, in a real window on a virtual display of
its own: a game saved when its tower was finished is loaded from the cover; the office,
the messages and the reward page are clicked through, with waits as a player would; the
reward is claimed from a local HTTPS reward server (a certificate made for the run,
trusted through the reward CA setting, the address set through the environment), and the
browser is an xdg-open that writes down what it was asked to open. The test checks that
the browser got the server's address, the reply was printed, and the game is back on the
cover; then closes the window.

    orvanta_reward_window_test.py <build folder> <reward server script> <folder for screenshots>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_test_support import (click, close_and_expect_exit_0, fail, install_game, run, screenshot, start_game,
                                 virtual_display)

BUILD, SERVER, OUT = sys.argv[1], sys.argv[2], sys.argv[3]

# Where things are in the 1280 x 720 window (see the story screens' pictures).
LOAD_GAME = (640, 580)
FIRST_SLOT = (640, 270)
ANYWHERE = (640, 200)
BADGE = (640, 372)
YES = (605, 461)


def difference(env, a, b):
    """The root-mean-square difference of two pictures, 0 (same) to 1."""
    result = run(["compare", "-metric", "RMSE", a, b, "null:"], env)
    # "1234.5 (0.0188)": the normalised value is in brackets.
    text = result.stderr.strip()
    return float(text[text.index("(") + 1:text.index(")")])


def start_server(cert, key, log):
    server = subprocess.Popen(["/usr/bin/python3", SERVER, cert, key, log], stdout=subprocess.PIPE, text=True)
    port = server.stdout.readline().strip()
    if not port:
        fail("the reward server did not start")
    return server, int(port)


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_reward_e2e_")
    server = None
    try:
        program = install_game(BUILD, os.path.join(scratch, "game"))

        cert, key = os.path.join(scratch, "cert.pem"), os.path.join(scratch, "key.pem")
        made = subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                               "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                               "-addext", "subjectAltName=IP:127.0.0.1"], capture_output=True)
        if made.returncode != 0:
            fail("openssl could not make a certificate")
        server, port = start_server(cert, key, os.path.join(scratch, "requests"))
        reward = "https://127.0.0.1:%d/reward/json" % port

        home = os.path.join(scratch, "home")
        documents = os.path.join(home, "Documents")
        os.makedirs(documents)
        saved = run([os.path.join(BUILD, "app", "store", "orvanta_test_save"), documents, "0", "Ann", "ending"], os.environ)
        if saved.returncode != 0:
            fail("could not save the finished game: " + saved.stderr)

        browser = os.path.join(scratch, "bin")
        os.makedirs(browser)
        opened = os.path.join(scratch, "opened")
        with open(os.path.join(browser, "xdg-open"), "w") as script:
            script.write("#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s'\n" % opened)
        os.chmod(os.path.join(browser, "xdg-open"), 0o700)

        env = dict(os.environ, HOME=home, PATH=browser + os.pathsep + os.environ.get("PATH", ""),
                   ORVANTA_REWARD_ADDRESS="https://127.0.0.1:%d/json" % port, ORVANTA_REWARD_CA_FILE=cert)
        for variable in ("WAYLAND_DISPLAY", "XDG_CONFIG_HOME"):
            env.pop(variable, None)

        with virtual_display() as display:
            env["DISPLAY"] = display
            game, window = start_game(program, env)
            try:
                time.sleep(2)  # the cover's menu fades in
                cover = screenshot(env, window, os.path.join(OUT, "orvanta_reward_cover.png"))

                click(env, window, *LOAD_GAME)
                time.sleep(1)
                click(env, window, *FIRST_SLOT)
                time.sleep(1)
                office = screenshot(env, window, os.path.join(OUT, "orvanta_reward_office.png"))
                if difference(env, cover, office) < 0.05:
                    fail("loading the saved game left the cover on screen; see " + office)
                for _ in range(5):
                    click(env, window, *ANYWHERE)
                    time.sleep(0.5)
                # Each message takes three seconds before a click moves it on; the last goes to the reward.
                for _ in range(5):
                    time.sleep(3.5)
                    click(env, window, *ANYWHERE)
                time.sleep(1)
                click(env, window, *BADGE)
                time.sleep(6)
                screenshot(env, window, os.path.join(OUT, "orvanta_reward_question.png"))
                click(env, window, *YES)

                deadline = time.monotonic() + 30
                while time.monotonic() < deadline and not os.path.exists(opened):
                    time.sleep(0.2)
                if not os.path.exists(opened):
                    fail("the browser was never asked to open anything")
                time.sleep(2)  # the cover's menu fades in again
                with open(opened) as f:
                    addresses = f.read().split()
                if addresses != [reward]:
                    fail("the browser was asked to open %r, not %r" % (addresses, reward))
                back = screenshot(env, window, os.path.join(OUT, "orvanta_reward_back.png"))
                if difference(env, cover, back) > 0.02:
                    fail("the game is not back on the cover; see " + back)

                out, _ = close_and_expect_exit_0(display, window, game)
                # The JSON reply as it came, its backslashes doubled for the terminal.
                if ("127.0.0.1:%d" % port) not in out:
                    fail("the reply was not printed: %r" % out)
                print("ok: the finished game was loaded, played to the end and claimed; the browser got %s" % reward)
            finally:
                if game.poll() is None:
                    game.kill()
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


main()
