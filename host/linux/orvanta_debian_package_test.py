#!/usr/bin/env python3
"""The Debian package as a player installs it: made from the release build by
scripts/debian-package, then installed with apt-get into a fresh Debian 12 root (a copy of
the one scripts/debian-root keeps), which fetches what it depends on from the archive:
  - its desktop entry passes desktop-file-validate, its metainfo appstreamcli validate;
  - there, `orvanta --version` prints the package's version;
  - there, the game started as a player starts it (`orvanta`, from /usr/games) shows its
    window with the cover, saves a new game started with the keyboard in the documents
    folder, and ends with exit code 0 when its window is closed the way a window manager
    does.
It needs root (chroot); elsewhere it is skipped. The packages apt fetched are kept beside
the root, for the next run.

    orvanta_debian_package_test.py <build folder> <source folder>
"""
import glob
import os
import shutil
import subprocess
import sys
import time

from window_test_support import close_and_expect_exit_0, difference, fail, run, screenshot, virtual_display, wait_for_window

BUILD, SOURCE = sys.argv[1], sys.argv[2]
SKIP = 77
SCRIPTS = os.path.join(SOURCE, "scripts")
COVER = os.path.join(SOURCE, "app", "screens", "story", "goldens", "cover_main.png")
NAME_PAGE = os.path.join(SOURCE, "app", "screens", "story", "goldens", "cover_name.png")


def inside(root, command, env=None, timeout=600):
    return subprocess.run([os.path.join(SCRIPTS, "debian-root-run"), root] + command, env=env or os.environ,
                          capture_output=True, text=True, timeout=timeout)


def main():
    if os.getuid() != 0 or not shutil.which("debootstrap"):
        print("skipped: installing the package into a Debian root needs root and debootstrap")
        sys.exit(SKIP)
    work = os.path.join(BUILD, "debian-package-test")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    made = run([os.path.join(SCRIPTS, "debian-package"), BUILD, work], os.environ, timeout=600)
    if made.returncode != 0:
        fail("scripts/debian-package failed:\n" + made.stderr)
    package = made.stdout.strip()
    version = run(["dpkg-deb", "-f", package, "Version"], os.environ).stdout.strip()
    staged = os.path.join(BUILD, "debian-package", "root", "usr", "share")
    for check in [["desktop-file-validate", os.path.join(staged, "applications", "org.orvanta.orvanta.desktop")],
                  ["appstreamcli", "validate", "--no-net", os.path.join(staged, "metainfo", "org.orvanta.orvanta.metainfo.xml")]]:
        result = run(check, os.environ, timeout=120)
        if result.returncode != 0:
            fail("%s: %s%s" % (" ".join(check[:-1]), result.stdout, result.stderr))

    base = run([os.path.join(SCRIPTS, "debian-root")], os.environ, timeout=1800)
    if base.returncode != 0:
        fail("no fresh Debian root:\n" + base.stderr)
    base = base.stdout.strip()
    root = os.path.join(work, "root")
    subprocess.run(["cp", "-a", base, root], check=True)
    archives = base + "-archives"
    os.makedirs(archives, exist_ok=True)
    apt_cache = os.path.join(root, "var", "cache", "apt", "archives")
    for deb in glob.glob(os.path.join(archives, "*.deb")):
        os.link(deb, os.path.join(apt_cache, os.path.basename(deb)))
    shutil.copy(package, os.path.join(root, "root"))

    install = ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q", "--no-install-recommends",
               "/root/" + os.path.basename(package)]
    installed = inside(root, install)
    if installed.returncode != 0:  # the lists in the root may be older than the archive
        inside(root, ["apt-get", "update", "-qq"])
        installed = inside(root, install)
    if installed.returncode != 0:
        fail("apt-get install of the package failed:\n%s%s" % (installed.stdout[-3000:], installed.stderr[-3000:]))
    for deb in glob.glob(os.path.join(apt_cache, "*.deb")):
        kept = os.path.join(archives, os.path.basename(deb))
        if not os.path.exists(kept):
            shutil.copy(deb, kept)

    answered = inside(root, ["/usr/games/orvanta", "--version"])
    if answered.returncode != 0 or answered.stdout.strip() != "orvanta " + version:
        fail("orvanta --version in the root: exit %d, %r (the package is %s)" % (answered.returncode, answered.stdout, version))

    with virtual_display() as display:
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        player = ["env", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games", "orvanta"]
        game = subprocess.Popen([os.path.join(SCRIPTS, "debian-root-run"), root] + player, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            window = wait_for_window(env, game)
            if window is None:
                game.kill()
                fail("the installed game showed no window: %s" % game.communicate()[1])
            time.sleep(1.5)  # the cover fades in
            shot = screenshot(env, window, os.path.join(BUILD, "orvanta_debian_cover.png"))
            to_cover, to_name = difference(env, shot, COVER), difference(env, shot, NAME_PAGE)
            if to_cover > 0.08 or to_cover >= to_name:
                fail("the installed game's window does not show the cover (%.3f from it); see %s" % (to_cover, shot))

            def key(name, wait=0.6):
                run(["xdotool", "key", "--window", str(window), name], env)
                time.sleep(wait)

            run(["xdotool", "windowfocus", str(window)], env)
            key("Tab")     # the focus, on "New Game"
            key("Return")  # the name page
            run(["xdotool", "type", "--window", str(window), "--delay", "50", "Ann"], env)
            key("Return")  # "Your name is Ann"
            key("Return")
            for _ in range(3):  # to the difficulty's "CONFIRM"
                key("Tab", 0.3)
            key("Return")
            key("Return")  # the first slot
            save = os.path.join(root, "root", "Documents", "game.save")
            deadline = time.monotonic() + 30
            while not os.path.exists(save) and time.monotonic() < deadline:
                time.sleep(0.5)
            if not os.path.exists(save):
                screenshot(env, window, os.path.join(BUILD, "orvanta_debian_nosave.png"))
                fail("the installed game saved no game in the documents folder (%s)" % os.path.dirname(save))
            close_and_expect_exit_0(display, window, game)
        finally:
            if game.poll() is None:
                game.kill()
    shutil.rmtree(root, ignore_errors=True)
    print("ok: %s (%d kB) installed by apt-get into a fresh Debian root: --version says %s, the cover shown "
          "(%.3f from it), a new game saved, closed with exit code 0" % (os.path.basename(package),
                                                                         os.path.getsize(package) // 1024, version, to_cover))


main()
