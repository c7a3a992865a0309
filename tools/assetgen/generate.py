#!/usr/bin/python3
"""Draws and composes every picture and sound of the game.

    tools/assetgen/generate.py [--out DIR] [--sheet FILE] [--only images|audio] [--verify]

writes DIR/images/... and DIR/audio/... (DIR defaults to the repository's assets/) and,
with --sheet, a contact sheet of all pictures at the size the game draws them. Runs with
Debian's python3 and its PIL and numpy, and lame for the MP3s. The output is the same, byte
for byte, on every run; --verify generates into a scratch folder instead and fails unless
DIR holds exactly those bytes (the committed files are up to date and reproducible).
"""
import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import catalogue, contact_sheet, encode, items, music  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_images(out):
    folder = os.path.join(out, "images")
    os.makedirs(folder, exist_ok=True)
    for name, img in catalogue.images():
        path = os.path.join(folder, name)
        (encode.save_jpg if name.endswith(".jpg") else encode.save_png)(img, path)
    encode.save_ico(items.icon_sizes(), os.path.join(folder, "icon.ico"))


def write_audio(out):
    folder = os.path.join(out, "audio")
    os.makedirs(folder, exist_ok=True)
    for name, samples in music.sounds():
        encode.save_mp3(samples, os.path.join(folder, name))


def differences(expected, actual):
    """Files that differ between two asset folders, or exist in only one of them."""
    out = []
    for sub in ("images", "audio"):
        a, b = os.path.join(expected, sub), os.path.join(actual, sub)
        names = sorted(set(os.listdir(a)) | set(os.listdir(b) if os.path.isdir(b) else []))
        for n in names:
            pa, pb = os.path.join(a, n), os.path.join(b, n)
            if not (os.path.exists(pa) and os.path.exists(pb) and filecmp.cmp(pa, pb, shallow=False)):
                out.append(f"{sub}/{n}")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--sheet")
    ap.add_argument("--only", choices=("images", "audio"))
    ap.add_argument("--verify", action="store_true")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        target = scratch if args.verify else args.out
        if args.only != "audio":
            write_images(target)
        if args.only != "images":
            write_audio(target)
        if args.sheet:
            contact_sheet.write(os.path.join(target, "images"), args.sheet)
        if args.verify:
            stale = differences(scratch, args.out)
            for name in stale:
                print(f"{name}: differs from what the generator makes; run tools/assetgen/generate.py")
            if stale:
                sys.exit(1)
            print("assets: the generator reproduces every file byte for byte")


if __name__ == "__main__":
    main()
