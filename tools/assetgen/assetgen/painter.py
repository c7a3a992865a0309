"""Brushes for the painterly backgrounds: dithered skies, ridgelines, clouds, smoke and junk
piles. A scene is painted at a quarter (or half) of its final size on an RGB array and
enlarged with square pixels at the end."""
import math

import numpy as np
from PIL import Image, ImageDraw

from . import palette as pal
from .canvas import rng

BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 - 0.5


class Scene:
    def __init__(self, w, h, seed_name):
        self.w, self.h = w, h
        self.px = np.zeros((h, w, 3), np.uint8)
        self.rng = rng(seed_name)

    def image(self, k):
        img = Image.fromarray(self.px, "RGB")
        return img.resize((self.w * k, self.h * k), Image.NEAREST)

    # -- layers -----------------------------------------------------------------------------

    def gradient(self, stops, y0=0, y1=None):
        """Vertical dithered gradient: stops is a list of (t in 0..1, colour)."""
        y1 = self.h if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            for x in range(self.w):
                tt = min(max(t + BAYER[y % 4, x % 4] * 0.09, 0.0), 1.0)
                self.px[y, x] = _colour_at(stops, tt)

    def glow(self, cx, cy, radius, colour, strength):
        """A soft dithered light: the sun, a bulb, a fire."""
        for y in range(max(0, int(cy - radius)), min(self.h, int(cy + radius) + 1)):
            for x in range(max(0, int(cx - radius)), min(self.w, int(cx + radius) + 1)):
                d = math.hypot(x - cx, y - cy) / radius
                if d < 1:
                    a = strength * (1 - d) ** 1.6 + BAYER[y % 4, x % 4] * 0.12
                    if a > 0.08:
                        a = min(1.0, round(a * 4) / 4)
                        self.px[y, x] = _mix(self.px[y, x], colour, a)

    def disc(self, cx, cy, r, colour):
        self._draw(lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour))

    def ridge(self, base, amp, rough, seed_shift=0.0):
        """Heights of a ridgeline across the width: a sum of waves and noise."""
        xs = np.arange(self.w)
        ph = self.rng.uniform(0, 2 * math.pi, 4)
        y = base + amp * (0.5 * np.sin(xs / 47.0 + ph[0] + seed_shift) + 0.3 * np.sin(xs / 19.0 + ph[1])
                          + 0.2 * np.sin(xs / 7.3 + ph[2]))
        y += self.rng.uniform(-rough, rough, self.w)
        return np.round(y).astype(int)

    def fill_below(self, heights, colour_fn):
        for x in range(self.w):
            for y in range(max(0, heights[x]), self.h):
                self.px[y, x] = colour_fn(x, y)

    def mound(self, peak_x, peak_y, base_y, spread, bumps=0.06):
        """Heights of a heap: a peak sloping to base_y over spread pixels on each side."""
        hs = []
        for x in range(self.w):
            t = abs(x - peak_x) / spread
            y = peak_y + (base_y - peak_y) * min(1.0, t ** 1.3)
            y += (base_y - peak_y) * bumps * math.sin(x * 0.7) * self.rng.uniform(0.3, 1)
            hs.append(int(round(y)))
        return np.array(hs)

    def junk(self, heights, count, size, colours, light_from_right=True, lit=pal.SUNSET[3],
             shade=0.0, y_max=None, sun_x=None, haze=None):
        """Scatters pieces of refuse (boxes, bags, tyres, planks) under a ridgeline; pieces
        further down are larger. The side facing the light gets a warm edge: on every piece,
        or with sun_x set, more often the nearer a piece lies to the sun's side. haze
        (colour, amount) fades the far, high pieces into the air."""
        y_max = self.h if y_max is None else y_max
        pieces = []
        for _ in range(count):
            x = int(self.rng.integers(0, self.w))
            top = heights[x]
            if top >= y_max:
                continue
            y = int(self.rng.integers(top, y_max))
            pieces.append((y, x))
        pieces.sort()
        img = self._pil()
        d = ImageDraw.Draw(img)
        for y, x in pieces:
            depth = (y - heights[x]) / max(1, y_max - heights[x])
            s = max(1, int(size[0] + (size[1] - size[0]) * (y / self.h) * self.rng.uniform(0.5, 1.2)))
            col = colours[int(self.rng.integers(0, len(colours)))]
            # Grime pulls every colour towards the dark earth, more so deeper in the pile.
            col = _mix(col, (34, 27, 25), min(0.85, 0.3 + shade + depth * 0.3))
            if haze is not None:
                col = _mix(col, haze[0], haze[1] * (1 - y / self.h))
            kind = self.rng.integers(0, 4)
            if kind == 0:  # box
                box = (x - s, y - s // 2, x + s, y + s // 2)
                d.rectangle(box, fill=col)
            elif kind == 1:  # bag
                box = (x - s, y - s, x + s, y + s // 2 + 1)
                d.ellipse(box, fill=col)
            elif kind == 2:  # tyre
                box = (x - s, y - s // 2 - 1, x + s, y + s // 2 + 1)
                d.ellipse(box, fill=(30, 28, 30))
                d.ellipse((x - s // 2, y - 1, x + s // 2, y), fill=_mix(col, (0, 0, 0), 0.5))
            else:  # plank
                d.line((x - s * 2, y + s // 2, x + s * 2, y - s // 2), fill=col, width=max(1, s // 2))
            edge = box[2] if kind != 3 else x + s * 2
            sunlit = sun_x is None or self.rng.uniform() < (x / sun_x) ** 3
            if light_from_right and kind != 3 and sunlit:
                d.line((edge, box[1] + 1, edge, box[3] - 1), fill=_mix(col, lit, 0.6))
            if kind in (0, 1):
                d.line((box[0] + 1, box[1], box[2] - 1, box[1]), fill=_mix(col, (255, 255, 255), 0.18))
        self.px = np.asarray(img).copy()

    def clouds(self, count, y_range, ramp, size=(12, 36)):
        img = self._pil()
        d = ImageDraw.Draw(img)
        for _ in range(count):
            cx = self.rng.uniform(-20, self.w + 20)
            cy = self.rng.uniform(*y_range)
            w = self.rng.uniform(*size)
            for k in range(6):
                ox = self.rng.uniform(-w, w)
                oy = self.rng.uniform(-w * 0.2, w * 0.15)
                r = w * self.rng.uniform(0.35, 0.6)
                d.ellipse((cx + ox - r, cy + oy - r * 0.55, cx + ox + r, cy + oy + r * 0.55), fill=ramp[1])
                d.ellipse((cx + ox - r * 0.8, cy + oy - r * 0.6, cx + ox + r * 0.7, cy + oy + r * 0.2), fill=ramp[2])
                d.ellipse((cx + ox - r * 0.6, cy + oy - r * 0.6, cx + ox + r * 0.3, cy + oy - r * 0.15), fill=ramp[3])
        self.px = np.asarray(img).copy()

    def smoke(self, x, y, height, colour, drift=0.35, width=3.0, opacity=0.6):
        """A drifting plume, half see-through."""
        base = self.px.copy()
        img = self._pil()
        d = ImageDraw.Draw(img)
        for k in range(int(height)):
            t = k / height
            cx = x + drift * k + math.sin(k * 0.25) * 2
            cy = y - k
            r = width + t * width * 3
            if self.rng.uniform() < 0.55:
                d.ellipse((cx - r, cy - r * 0.6, cx + r, cy + r * 0.6), fill=_mix(colour, (120, 120, 124), t * 0.5))
        painted = np.asarray(img).astype(np.float64)
        a = opacity * (1 - 0.5 * (BAYER[np.arange(self.h)[:, None] % 4, np.arange(self.w)[None, :] % 4] + 0.5))
        self.px = (base + (painted - base) * a[:, :, None]).round().astype(np.uint8)

    def draw(self, fn):
        """Free drawing with PIL on the scene (aliased, so pixels stay crisp)."""
        self._draw(fn)

    def birds(self, count, box, colour=pal.INK):
        x0, y0, x1, y1 = box
        for _ in range(count):
            x, y = int(self.rng.integers(x0, x1)), int(self.rng.integers(y0, y1))
            for dx, dy in ((-2, -2), (-1, -1), (0, 0), (1, -1), (2, -2)):  # a v of wings
                if 0 <= x + dx < self.w and 0 <= y + dy < self.h:
                    self.px[y + dy, x + dx] = colour

    def vignette(self, strength):
        """Darkens towards the corners in dithered steps, as a dim room or a lens would."""
        ys, xs = np.mgrid[0:self.h, 0:self.w]
        d = np.hypot((xs - self.w / 2) / (self.w / 2), (ys - self.h / 2) / (self.h / 2)) / np.sqrt(2)
        shade = np.clip((d - 0.35) / 0.65, 0, 1) * strength + BAYER[ys % 4, xs % 4] * 0.08
        shade = np.clip(np.round(shade * 6) / 6, 0, 1)
        self.px = (self.px * (1 - shade[:, :, None])).round().astype(np.uint8)

    def _pil(self):
        return Image.fromarray(self.px, "RGB")

    def _draw(self, fn):
        img = self._pil()
        fn(ImageDraw.Draw(img))
        self.px = np.asarray(img).copy()


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def _colour_at(stops, t):
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            f = (t - t0) / max(1e-9, t1 - t0)
            # Hard bands rather than a smooth blend: a painted, stepped sky.
            return c0 if f < 0.5 else c1
    return stops[-1][1]


mix = _mix
