#!/usr/bin/python3
"""Writes a picture already decoded, as the game keeps it in memory, so it can be shown
without decoding or converting it first (the cover, drawn in the very first frame).

    tools/assetgen/decoded_bmp.py <picture> <out.bmp>

The BMP holds 32-bit pixels, blue, green, red, alpha in memory order (ARGB8888 as SDL names
it), rows top to bottom, its pixels starting at a multiple of 16 bytes: the game maps such a
file and draws from it where it lies. Any program that reads BMP reads it too. Runs with
Debian's python3 and its PIL, whose JPEG decoder is the library SDL_image decodes with, so
the pixels are those the game decoded from the picture itself.
"""
import struct
import sys

from PIL import Image

HEADER_END = 128  # the 14-byte file header and the 108-byte V4 header, padded


def decoded_bmp(picture):
    width, height = picture.size
    pixels = picture.convert("RGBA").tobytes("raw", "BGRA")
    info = struct.pack(
        "<IiiHHIIiiII4I4s36xIII",
        108, width, -height,  # a negative height: rows top to bottom
        1, 32, 3,  # one plane, 32 bits, BI_BITFIELDS
        len(pixels), 2835, 2835, 0, 0,  # 72 dpi, no palette
        0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,  # red, green, blue, alpha
        b"BGRs", 0, 0, 0)  # sRGB; no gamma
    head = struct.pack("<2sIHHI", b"BM", HEADER_END + len(pixels), 0, 0, HEADER_END) + info
    return head + bytes(HEADER_END - len(head)) + pixels


def main():
    source, out = sys.argv[1:3]
    with Image.open(source) as picture:
        data = decoded_bmp(picture)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
