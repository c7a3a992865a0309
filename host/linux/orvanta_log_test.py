#!/usr/bin/env python3
"""The log of a run, in the installed game: every run writes what it prints to orvanta.log in
the documents folder, beside the player's settings, and to the console as before; the run
before is kept as orvanta.previous.log.
  - a run on a virtual display with no sound device: its one line about it is in the log
    and on the console, and closing the window ends it with exit code 0;
  - a run that crashes on purpose (ORVANTA_TEST_CRASH) with an invalid memory access, and
    one with an exception nobody catches: each leaves in the log the reason and a stack
    naming the function it crashed in, and ends as a crash; the run before is then
    orvanta.previous.log.

    orvanta_log_test.py <build folder>
"""
import os
import shutil
import signal
import sys
import tempfile
import time

from window_test_support import (close_and_expect_exit_0, expect_crash_reported, fail, install_game, own_home, read, run,
                                 start_game, virtual_display)

BUILD = sys.argv[1]
NO_SOUND = "audio player: no sound device"


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_log_")
    try:
        program = install_game(BUILD, os.path.join(scratch, "game"))
        home, env = own_home(scratch)
        log = os.path.join(home, "Documents", "orvanta.log")
        previous = os.path.join(home, "Documents", "orvanta.previous.log")
        env["SDL_AUDIODRIVER"] = "no-such-driver"  # no sound device, whatever this machine has

        with virtual_display() as display:
            env["DISPLAY"] = display
            game, window = start_game(program, env)
            try:
                for _ in range(100):  # the sound starts after the first frame
                    if os.path.exists(log) and NO_SOUND in read(log):
                        break
                    time.sleep(0.1)
                _, err = close_and_expect_exit_0(display, window, game)
            finally:
                if game.poll() is None:
                    game.kill()
        if NO_SOUND not in read(log):
            fail("the log has no line about the missing sound device: %r" % read(log))
        if NO_SOUND not in err:
            fail("the console had no line about the missing sound device: %r" % err)

        crashes = {"signal": ("crashed: SIGSEGV", -signal.SIGSEGV),
                   "exception": ("crashed: an exception nobody caught: the crash asked for by ORVANTA_TEST_CRASH",
                                 -signal.SIGABRT)}
        before = read(log)
        for how, (reason, code) in crashes.items():
            result = run([program], dict(env, ORVANTA_TEST_CRASH=how))
            if result.returncode != code:
                fail("crashed by %s, the game ended with %d, not %d: %r" % (how, result.returncode, code, result.stderr))
            before = expect_crash_reported(how, reason, result, log, previous, before)
        print("ok: the missing sound device's line, a crash by signal and one by exception, with their stacks, "
              "in the log and on the console; the run before kept")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
