#!/usr/bin/python3
"""The asset checker catches the faults it is there for: each case damages a good file in
memory the way a careless edit of the generator would, and expects a complaint."""
import os
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets as check  # noqa: E402

from assetgen import encode, items, tiles  # noqa: E402


class TileStrip(unittest.TestCase):
    def setUp(self):
        self.strip = np.asarray(tiles.tile_strip()).copy()

    def test_good_strip_passes(self):
        self.assertEqual(check.check_tiles(self.strip), [])

    def test_faults_are_reported(self):
        cases = {
            # one pixel on the right edge of the type 2 cell, where its heap meets the neighbour's
            "edge pixel": lambda s: s.__setitem__((15, 3 * 16 - 1), [255, 0, 255, 255]),
            # type 2 drawn with its heap in the wrong corner
            "wrong corner": lambda s: s.__setitem__((slice(None), slice(32, 48)), np.rot90(s[:, 32:48]).copy()),
            # the ground does not repeat: a pixel differs between its left and right columns
            "ground wrap": lambda s: s.__setitem__((7, 16), [0, 0, 0, 255]),
            # a hole in the ground cell
            "see-through ground": lambda s: s.__setitem__((4, 20, 3), 0),
        }
        for name, damage in cases.items():
            with self.subTest(name):
                strip = self.strip.copy()
                damage(strip)
                self.assertNotEqual(check.check_tiles(strip), [])


class Pictures(unittest.TestCase):
    def test_health_fill_outside_its_span_is_reported(self):
        bar = np.asarray(items.health_bar()).copy()
        background = np.asarray(items.health_background())
        self.assertEqual(check.check_health_bar(bar, background), [])
        bar[50, 2] = [255, 255, 255, 255]  # paint where the heart sits
        self.assertNotEqual(check.check_health_bar(bar, background), [])

    def test_short_animation_row_is_reported(self):
        sheet = np.zeros((96, 8 * 32, 4), np.uint8)
        sheet[32:64, :, 3] = 255  # eight walking cells
        sheet[64:96, :64, 3] = 255  # but only two attacking cells
        errors = check.check_sheet(sheet, "zombie.png", 32, {1: 8, 2: 3})
        self.assertEqual(len(errors), 1)
        self.assertIn("row 2", errors[0])


class Sounds(unittest.TestCase):
    def test_loop_with_a_cut_is_reported_and_a_faded_one_is_not(self):
        t = np.arange(int(2.0 * check.RATE)) / check.RATE
        tone = 0.5 * np.sin(2 * np.pi * 220 * t + 1.0)
        fade = np.minimum(1, np.minimum(t, t[-1] - t) / 0.03)
        with tempfile.TemporaryDirectory() as tmp:
            for name, signal, bad in (("cut.mp3", tone, True), ("faded.mp3", tone * fade, False)):
                path = os.path.join(tmp, name)
                encode.save_mp3(signal, path)
                self.assertEqual(check.loop_jump(check.decode(path)) > check.LOOP_JUMP, bad, name)

    def test_effect_louder_than_the_music_is_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            t = np.arange(int(64.0 * check.RATE)) / check.RATE
            music = 0.1 * np.sin(2 * np.pi * 220 * t) * np.minimum(1, np.minimum(t, t[-1] - t) / 0.03)
            encode.save_mp3(music, os.path.join(tmp, "traversing.mp3"))
            zt = np.arange(int(0.9 * check.RATE)) / check.RATE
            encode.save_mp3(0.9 * np.sin(2 * np.pi * 110 * zt), os.path.join(tmp, "zombie.mp3"))
            errors = check.check_audio(tmp)
            self.assertTrue(any(e.startswith("zombie.mp3: heard") for e in errors), errors)
            self.assertFalse(any(e.startswith("traversing.mp3: jumps") for e in errors), errors)


if __name__ == "__main__":
    Image.init()
    unittest.main()
