#!/usr/bin/env python3
"""The Windows installer as a player runs it, under wine on a virtual display, in a wine
prefix made afresh for the test:
  - scripts/windows-package makes the zip and the installer from the Windows build;
  - an older version (0.9.0, with one file the new one no longer has) is installed
    silently (/S), then the new one over it: the new one is in the old one's place, the
    file only the old one had is gone, and the installed files are the zip's, byte for byte
    (and the uninstaller beside them);
  - the Start-menu shortcut is there, and the user's Uninstall key names the game, its
    version, its publisher, its icon, its size and the uninstaller;
  - the installed game, started from its folder, shows its window and saves a new game in
    the Documents folder;
  - the uninstaller, run silently, removes the program folder, the shortcut and the key,
    and leaves the save where it was.

    orvanta_installer_test.py <Windows build folder> <source folder>
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

BUILD, SOURCE = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "host", "linux"))
from window_test_support import fail, run, virtual_display  # noqa: E402
from wine_game import Game, new_game_in_first_slot  # noqa: E402

KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\orvanta"


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def uninstall_key(env):
    """The Uninstall key's values as {name: text}, or None when there is no key."""
    result = run(["wine", "reg", "query", KEY], env, timeout=120)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def wait_for_wine(env):
    """wine's programs end as their windows close; wait until the prefix's are all gone."""
    run(["wineserver", "-w"], env, timeout=300)


def main():
    scratch = tempfile.mkdtemp(prefix="orvanta_installer_")
    try:
        made = run([os.path.join(SOURCE, "scripts", "windows-package"), BUILD, os.path.join(scratch, "dist")],
                   os.environ, timeout=600)
        if made.returncode != 0:
            fail("scripts/windows-package failed:\n" + made.stderr)
        zip_path, setup = made.stdout.split()
        version = os.path.basename(zip_path).split("-")[1]

        # The older version: the same files and one more, made with the same script.
        work = os.path.join(BUILD, "windows-package")
        old_stage = os.path.join(scratch, "old", "orvanta")
        shutil.copytree(os.path.join(work, "orvanta"), old_stage, symlinks=True)
        with open(os.path.join(old_stage, "data", "only-in-0.9.txt"), "w") as f:
            f.write("gone after the upgrade\n")
        with open(os.path.join(work, "files.nsh")) as f:
            files = f.read()
        old_files = os.path.join(scratch, "old", "files.nsh")
        with open(old_files, "w") as f:
            f.write('  Delete "$INSTDIR\\data\\only-in-0.9.txt"\n' + files)
        old_setup = os.path.join(scratch, "old", "orvanta-0.9.0-windows-x64-setup.exe")
        made = run(["makensis", "-V2", "-DVERSION=0.9.0", "-DSTAGE=" + old_stage, "-DFILES=" + old_files,
                    "-DICON=" + os.path.join(SOURCE, "assets", "images", "icon.ico"), "-DOUTFILE=" + old_setup,
                    os.path.join(SOURCE, "packaging", "windows", "orvanta.nsi")], os.environ, timeout=300)
        if made.returncode != 0:
            fail("makensis failed for the older version:\n" + made.stdout + made.stderr)

        env = dict(os.environ, ORVANTA_WINE_PREFIX=os.path.join(scratch, "wine"))
        made = run([os.path.join(SOURCE, "scripts", "wine-run"), "--prefix-only"], env, timeout=300)
        if made.returncode != 0:
            fail("no wine prefix (exit %d):\n%s" % (made.returncode, made.stderr))
        prefix = made.stdout.strip()
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        env.pop("WINEPATH", None)
        user = os.path.join(prefix, "drive_c", "users", os.environ.get("USER", "root"))
        if not os.path.isdir(user):
            user = next(os.path.join(prefix, "drive_c", "users", u) for u in os.listdir(os.path.join(prefix, "drive_c", "users"))
                        if u != "Public")
        program_folder = os.path.join(user, "AppData", "Local", "Programs", "orvanta")
        shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "orvanta.lnk")
        documents = os.path.join(user, "Documents")

        with virtual_display() as display:
            env["DISPLAY"] = display
            for installer in [old_setup, setup]:
                result = run(["wine", installer, "/S"], env, timeout=300)
                wait_for_wine(env)
                if result.returncode != 0:
                    fail("%s /S ended with exit code %d" % (os.path.basename(installer), result.returncode))
                key = uninstall_key(env)
                if not key or key.get("DisplayVersion") != os.path.basename(installer).split("-")[1]:
                    fail("after %s the Uninstall key is %r" % (os.path.basename(installer), key))

            # In place: exactly the zip's files, and the uninstaller.
            with zipfile.ZipFile(zip_path) as archive:
                packed = {info.filename[len("orvanta/"):]: hashlib.sha256(archive.read(info)).hexdigest()
                          for info in archive.infolist() if not info.is_dir()}
            installed = {}
            for root, _, names in os.walk(program_folder):
                for name in names:
                    path = os.path.join(root, name)
                    installed[os.path.relpath(path, program_folder).replace(os.sep, "/")] = digest(path)
            if installed.pop("uninstall.exe", None) is None:
                fail("no uninstall.exe in %s" % program_folder)
            if installed != packed:
                only_installed = sorted(set(installed) - set(packed))
                only_packed = sorted(set(packed) - set(installed))
                changed = sorted(n for n in set(installed) & set(packed) if installed[n] != packed[n])
                fail("the installed files are not the zip's: only installed %s, only in the zip %s, different %s"
                     % (only_installed, only_packed, changed))
            if not os.path.exists(shortcut):
                fail("no Start-menu shortcut at %s" % shortcut)
            key = uninstall_key(env)
            expected = {"DisplayName": "orvanta", "DisplayVersion": version, "Publisher": "The orvanta developers"}
            for name, value in expected.items():
                if key.get(name) != value:
                    fail("the Uninstall key's %s is %r, not %r" % (name, key.get(name), value))
            for name in ["DisplayIcon", "UninstallString", "QuietUninstallString", "InstallLocation"]:
                if "orvanta" not in key.get(name, ""):
                    fail("the Uninstall key's %s is %r" % (name, key.get(name)))
            size = int(key.get("EstimatedSize", "0"), 0)
            if size * 1024 < sum(os.path.getsize(os.path.join(r, n)) for r, _, ns in os.walk(program_folder) for n in ns) // 2:
                fail("the Uninstall key's EstimatedSize is %d kB, far less than the game's files" % size)

            # The installed game, from its folder: a new game saved in Documents.
            played = Game(os.path.join(program_folder, "orvanta.exe"), env)
            try:
                played.click(0, 145)  # New Game
                new_game_in_first_slot(played, env, documents, scratch)
                played.close()
            finally:
                played.kill()

            result = run(["wine", os.path.join(program_folder, "uninstall.exe"), "/S"], env, timeout=300)
            wait_for_wine(env)
            if result.returncode != 0:
                fail("uninstall.exe /S ended with exit code %d" % result.returncode)
        if os.path.exists(program_folder):
            fail("the uninstaller left %s: %s" % (program_folder, os.listdir(program_folder)))
        if os.path.exists(shortcut):
            fail("the uninstaller left the Start-menu shortcut")
        if uninstall_key(env) is not None:
            fail("the uninstaller left the Uninstall key")
        if not os.path.exists(os.path.join(documents, "game.save")):
            fail("the uninstaller took the save from %s" % documents)
        print("ok: 0.9.0 then %s installed silently in place (%d files, the zip's), shortcut and Uninstall key, "
              "a game saved, uninstalled silently with the save kept" % (version, len(packed)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


main()
