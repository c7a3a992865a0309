#!/usr/bin/env python3
"""The log of a run of the installed Windows game, under wine: what it prints reaches
orvanta.log in the Documents folder and the console; the run before is kept as
orvanta.previous.log.
  - a run without its game code (data/app.so): its "Failed to create view controller." line
    is in the log, and it ends with exit code 1;
  - a run that crashes on purpose (ORVANTA_TEST_CRASH) with an invalid memory access, and
    one with an exception nobody catches: each leaves the reason and a stack naming the
    function it crashed in, in the log and on the console, and ends as a crash.

    orvanta_wine_log_test.py <build folder> <source folder>
"""
import os
import shutil
import sys
import tempfile

BUILD, SOURCE = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "host", "linux"))
from window_test_support import expect_crash_reported, fail, read, run, virtual_display  # noqa: E402


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_wine_log_")
    try:
        game = os.path.join(scratch, "game")
        installed = run(["cmake", "--install", BUILD, "--prefix", game], os.environ, timeout=300)
        if installed.returncode != 0:
            fail("install failed:\n" + installed.stderr)
        program = os.path.join(game, "orvanta.exe")
        # A prefix of its own: wine's desktop belongs to the display of the first program a
        # prefix starts, and the unit tests run beside this one in the build's prefix have none.
        made = run([os.path.join(SOURCE, "scripts", "wine-run"), "--prefix-only"],
                   dict(os.environ, ORVANTA_WINE_PREFIX=os.path.join(BUILD, "wine-log")), timeout=300)
        if made.returncode != 0:
            fail("no wine prefix (exit %d):\n%s" % (made.returncode, made.stderr))
        prefix = made.stdout.strip()
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        env.pop("WINEPATH", None)
        users = os.path.join(prefix, "drive_c", "users")
        documents = next(os.path.join(users, u, "Documents") for u in sorted(os.listdir(users))
                         if u != "Public" and os.path.isdir(os.path.join(users, u, "Documents")))
        log, previous = os.path.join(documents, "orvanta.log"), os.path.join(documents, "orvanta.previous.log")

        with virtual_display() as display:
            env["DISPLAY"] = display
            app = os.path.join(game, "data", "app.so")
            os.rename(app, app + ".away")
            result = run(["wine", program], env, timeout=120)
            os.rename(app + ".away", app)
            if result.returncode != 1 or "Failed to create view controller." not in read(log):
                fail("without app.so: exit %d, the log %r" % (result.returncode, read(log)))
            if "Failed to create view controller." not in result.stderr:
                fail("without app.so, the console had no line: %r" % result.stderr)

            before = read(log)
            for how, reason in [("signal", "crashed: exception 0xc0000005, an invalid memory access"),
                                ("exception", "crashed: an exception nobody caught: the crash asked for by ORVANTA_TEST_CRASH")]:
                result = run(["wine", program], dict(env, ORVANTA_TEST_CRASH=how), timeout=120)
                if result.returncode in (0, 1):
                    fail("crashed by %s, the game ended with exit code %d" % (how, result.returncode))
                before = expect_crash_reported(how, reason, result, log, previous, before)
        print("ok: the missing game code's line, a crash by an invalid access and one by an exception, with "
              "their stacks, in the log and on the console; the run before kept")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
