"""Writes pictures and sounds so that the same input always gives the same bytes: no
timestamps, no encoder-chosen metadata, fixed encoder settings."""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def save_png(img, path):
    img.save(path, format="PNG", optimize=True)


def save_jpg(img, path):
    img.convert("RGB").save(path, format="JPEG", quality=90, subsampling=0, optimize=True)


def save_ico(sizes, path):
    """sizes maps a side in pixels to the square picture drawn for it."""
    sides = sorted(sizes)
    largest = sizes[sides[-1]]
    largest.save(path, format="ICO", sizes=[(s, s) for s in sides],
                 append_images=[sizes[s] for s in sides[:-1]])


def save_mp3(samples, path, bitrate=96):
    """samples: float mono or (n, 2) stereo in -1..1 at RATE."""
    pcm = np.clip(samples, -1.0, 1.0)
    pcm = (pcm * 32767.0).round().astype("<i2")
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", str(bitrate),
                        "--resample", "44.1", wav, path], check=True)
