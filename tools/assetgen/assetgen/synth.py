"""A small chip synthesizer: oscillators, envelopes, noise, filters and a loop-aware mixer.

Everything works on float arrays at RATE samples a second. Filtering is done in the
frequency domain over the whole buffer, which makes it circular: exactly what a loop needs,
since the end of the music flows into its start.
"""
import numpy as np

RATE = 44100
A4 = 440.0


def midi_hz(note):
    return A4 * 2.0 ** ((note - 69) / 12.0)


def time(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def phase(freq):
    """Running phase (in cycles) of a frequency given sample by sample."""
    return np.cumsum(freq) / RATE


def pulse(ph, duty=0.5):
    return np.where((ph % 1.0) < duty, 1.0, -1.0)


def triangle(ph):
    return 4.0 * np.abs((ph % 1.0) - 0.5) - 1.0


def saw(ph):
    return 2.0 * (ph % 1.0) - 1.0


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def adsr(n, attack, decay, sustain, release):
    """Envelope over n samples; release is taken from the end of the note."""
    env = np.full(n, sustain, dtype=float)
    a, d, r = (int(attack * RATE), int(decay * RATE), int(release * RATE))
    a = min(a, n)
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    d = min(d, n - a)
    env[a:a + d] = np.linspace(1.0, sustain, d, endpoint=False)
    r = min(r, n)
    if r:
        env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def lowpass(x, cutoff, order=2):
    """Circular low-pass with a gentle slope (a Butterworth-like magnitude response)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))
    return np.fft.irfft(spectrum, len(x))


def highpass(x, cutoff, order=2):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-6)) ** (2 * order))
    return np.fft.irfft(spectrum, len(x))


def bandpass(x, centre, width):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum *= np.exp(-0.5 * ((f - centre) / width) ** 2)
    return np.fft.irfft(spectrum, len(x))


def sweep_lowpass(x, start_hz, end_hz):
    """A one-pole low-pass whose cut-off glides exponentially: a falling, darkening sound."""
    n = len(x)
    cut = start_hz * (end_hz / start_hz) ** (np.arange(n) / max(1, n - 1))
    alpha = 1.0 - np.exp(-2 * np.pi * cut / RATE)
    out = np.empty(n)
    y = 0.0
    for i in range(n):
        y += alpha[i] * (x[i] - y)
        out[i] = y
    return out


def echo(x, delay, feedback, repeats=4, circular=True):
    """Repeats the signal later, each time quieter; in a loop the repeats wrap around."""
    out = x.copy()
    step = int(delay * RATE)
    for k in range(1, repeats + 1):
        gain = feedback ** k
        if circular:
            out += gain * np.roll(x, k * step)
        else:
            shifted = np.zeros_like(x)
            shifted[k * step:] = x[:len(x) - k * step]
            out += gain * shifted
    return out


class Track:
    """A mono buffer that notes are added to. With loop=True anything that rings past the
    end continues from the start, so the last bar flows into the first without a seam."""

    def __init__(self, seconds, loop):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros(self.n)
        self.loop = loop

    def add(self, start, signal):
        i = int(round(start * RATE))
        end = i + len(signal)
        if end <= self.n:
            self.buf[i:end] += signal
            return
        head = self.n - i
        self.buf[i:] += signal[:head]
        if self.loop:
            rest = signal[head:]
            while len(rest):
                take = min(len(rest), self.n)
                self.buf[:take] += rest[:take]
                rest = rest[take:]


def short_term_rms(x, window=0.3):
    """The loudest stretch of a sound, as RMS over a sliding window: how loud it is heard."""
    n = int(window * RATE)
    if len(x) <= n:
        return float(np.sqrt(np.mean(x ** 2)))
    c = np.concatenate([[0.0], np.cumsum(x ** 2)])
    return float(np.sqrt(np.max(c[n:] - c[:-n]) / n))


def soft_limit(x, ceiling=0.98):
    return ceiling * np.tanh(x / ceiling)
