"""The game's music and sound effects, composed here and rendered with the synthesizer.

traversing.mp3 is the field's loop (A minor, slow, a little hopeless); allegro.mp3 plays
once under the ending (C major, quick). The effects are levelled against the music at the
volumes the game plays them at, so each one is heard clearly but stays under the music.
"""
import numpy as np

from . import synth as sy
from .synth import RATE

# Volumes the game plays each file at.
VOLUMES = {"traversing.mp3": 0.3, "zombie.mp3": 0.1, "mosquito.mp3": 0.2, "explosion.mp3": 0.05,
           "footstep.mp3": 0.2}
# How far under the music an effect sits, in dB of short-term loudness as heard.
UNDER_MUSIC_DB = 3.0

# Peak of a levelled effect: MP3 overshoots a hard-driven wave, so keep clear of full scale.
EFFECT_CEILING = 0.8
MAX_DRIVE = 2.0

MINOR, MAJOR = (0, 3, 7), (0, 4, 7)


def _note(freq_hz, seconds, wave, env, vibrato=0.0, vib_delay=0.15):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    depth = vibrato * np.clip((t - vib_delay) / 0.2, 0, 1)
    f = freq_hz * 2.0 ** (depth * np.sin(2 * np.pi * 5.5 * t) / 12.0)
    return wave(sy.phase(f)) * env(n)


def _lead_env(n):
    return sy.adsr(n, 0.01, 0.12, 0.65, min(0.09, n / RATE / 3))


def _pluck_env(n):
    return sy.adsr(n, 0.003, 0.09, 0.25, min(0.05, n / RATE / 3))


def _bass_env(n):
    return sy.adsr(n, 0.005, 0.2, 0.7, min(0.06, n / RATE / 3))


def _kick(amp):
    t = sy.time(0.16)
    f = 40 + 70 * np.exp(-t * 30)
    return amp * np.sin(2 * np.pi * sy.phase(f)) * np.exp(-t * 22)


def _hat(amp, rng, length=0.04):
    x = sy.highpass(sy.noise(int(length * RATE), rng), 6000)
    return amp * x * np.exp(-np.arange(len(x)) / RATE * 90)


def _snare(amp, rng):
    t = sy.time(0.14)
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 40)
    hiss = sy.bandpass(sy.noise(len(t), rng), 3000, 1800) * np.exp(-t * 28)
    return amp * (0.5 * body + 1.4 * hiss)


def _chord_tones(root, quality):
    return [root + i for i in quality]


# ---- the field: traversing.mp3 ------------------------------------------------------------

FIELD_BPM = 90
LOOP_FADE = 0.012
# One chord a bar; roots as MIDI notes around A2..A3.
FIELD_CHORDS = [
    (57, MINOR), (53, MAJOR), (50, MINOR), (52, MAJOR), (57, MINOR), (53, MAJOR), (50, MINOR), (52, MAJOR),
    (53, MAJOR), (55, MAJOR), (52, MINOR), (57, MINOR), (50, MINOR), (57, MINOR), (52, MAJOR), (52, MAJOR),
    (57, MINOR), (53, MAJOR), (50, MINOR), (52, MAJOR), (53, MAJOR), (55, MAJOR), (52, MAJOR), (52, MAJOR),
]
# The tune, bar by bar: (beat, beats long, MIDI note).
FIELD_TUNE = [
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 71)],
    [(0, 2, 72), (2, 1, 69), (3, 1, 72)],
    [(0, 1.5, 74), (1.5, 0.5, 77), (2, 1, 76), (3, 1, 74)],
    [(0, 3, 71), (3, 1, 68)],
    [(0, 1, 69), (1, 1, 72), (2, 1.5, 76), (3.5, 0.5, 81)],
    [(0, 1, 79), (1, 1, 77), (2, 1, 76), (3, 1, 72)],
    [(0, 1, 74), (1, 1, 69), (2, 1, 77), (3, 1, 76)],
    [(0, 1, 68), (1, 1, 71), (2, 2, 76)],
    [(0, 1.5, 81), (1.5, 0.5, 79), (2, 1, 77), (3, 1, 72)],
    [(0, 2, 74), (2, 1, 71), (3, 1, 74)],
    [(0, 1, 76), (1, 1, 79), (2, 1.5, 83), (3.5, 0.5, 79)],
    [(0, 3, 81), (3, 1, 76)],
    [(0, 1.5, 77), (1.5, 0.5, 76), (2, 1, 74), (3, 1, 69)],
    [(0, 1.5, 72), (1.5, 0.5, 71), (2, 2, 69)],
    [(0, 1, 71), (1, 1, 74), (2, 1, 76), (3, 1, 80)],
    [(0, 3, 76)],
    [(0, 2, 76), (2, 2, 72)],
    [(0, 2, 69), (2, 1, 72), (3, 1, 77)],
    [(0, 1, 76), (1, 1, 74), (2, 2, 77)],
    [(0, 3, 76)],
    [(0, 1, 72), (1, 1, 69), (2, 2, 65)],
    [(0, 1, 67), (1, 1, 71), (2, 2, 74)],
    [(0, 2, 71), (2, 2, 68)],
    [(0, 2, 64)],
]


def traversing():
    beat = 60.0 / FIELD_BPM
    bar = 4 * beat
    seconds = bar * len(FIELD_CHORDS)
    rng = np.random.default_rng(1707)
    lead, arp, bass, drums = (sy.Track(seconds, loop=True) for _ in range(4))
    for b, ((root, quality), tune) in enumerate(zip(FIELD_CHORDS, FIELD_TUNE)):
        t0 = b * bar
        for at, length, note in tune:
            lead.add(t0 + at * beat, _note(sy.midi_hz(note), length * beat * 0.95, lambda p: sy.pulse(p, 0.25),
                                           _lead_env, vibrato=0.25))
        tones = _chord_tones(root + 12, quality)
        ladder = [tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1], tones[0] + 12, tones[2]]
        for k, note in enumerate(ladder):
            arp.add(t0 + k * beat / 2, _note(sy.midi_hz(note), beat / 2, lambda p: sy.pulse(p, 0.125), _pluck_env))
        for at, length, step in ((0, 1.5, 0), (2, 1, 7), (3, 1, 12 if b % 2 else 0)):
            bass.add(t0 + at * beat, _note(sy.midi_hz(root - 12 + step), length * beat * 0.9, sy.triangle, _bass_env))
        busy = b >= 8  # the first eight bars walk alone; the pulse of the walk joins later
        for k in range(8):
            if k % 2:
                drums.add(t0 + k * beat / 2, _hat(0.05 if busy else 0.025, rng))
        if busy:
            drums.add(t0, _kick(0.45))
            drums.add(t0 + 2 * beat, _kick(0.35))
    lead_mix = sy.echo(sy.lowpass(lead.buf, 3200), beat * 0.75, 0.3, 3)
    arp_mix = sy.echo(sy.lowpass(arp.buf, 2400), beat * 0.75, 0.35, 3)
    mix = 0.24 * lead_mix + 0.07 * arp_mix + 0.34 * sy.lowpass(bass.buf, 1200) + drums.buf
    mix = sy.highpass(mix, 30, 1)
    # The buffer is circular, so the end already flows into the start. A player may still
    # leave a few milliseconds of silence at the seam (MP3 frames pad the ends), so both
    # ends dip to zero over a few milliseconds: the seam is never a click.
    edge = int(LOOP_FADE * RATE)
    ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, edge))
    mix[:edge] *= ramp
    mix[-edge:] *= ramp[::-1]
    return 0.9 * mix / np.max(np.abs(mix))


# ---- the ending: allegro.mp3 --------------------------------------------------------------

END_BPM = 140
END_CHORDS = [(48, MAJOR), (55, MAJOR), (57, MINOR), (53, MAJOR)] * 3 + \
             [(53, MAJOR), (55, MAJOR), (52, MINOR), (57, MINOR), (50, MINOR), (55, MAJOR), (48, MAJOR), (55, MAJOR)] + \
             [(48, MAJOR), (55, MAJOR), (57, MINOR), (53, MAJOR), (53, MAJOR), (55, MAJOR), (48, MAJOR)]
# Shapes of the tune: steps on the ladder of chord tones, one per eighth note (None rests).
END_MOTIFS = [
    [0, 2, 4, 2, 5, 4, 2, 1],
    [4, 3, 2, 1, 2, 3, 4, 5],
    [5, None, 4, None, 3, 4, 5, None],
    [3, 4, 5, 6, 5, 4, 3, None],
]


def allegro():
    beat = 60.0 / END_BPM
    bar = 4 * beat
    tail = 2.5
    seconds = bar * len(END_CHORDS) + tail
    rng = np.random.default_rng(2024)
    lead, arp, bass, drums = (sy.Track(seconds, loop=False) for _ in range(4))
    last = len(END_CHORDS) - 1
    for b, (root, quality) in enumerate(END_CHORDS):
        t0 = b * bar
        tones = _chord_tones(root + 24, quality)
        ladder = [tones[0] - 12 + quality[2], tones[0], tones[1], tones[2], tones[0] + 12, tones[1] + 12, tones[2] + 12]
        if b == last:  # the final chord rings out
            for note in tones + [tones[0] + 12]:
                lead.add(t0, 0.5 * _note(sy.midi_hz(note), bar + tail - 0.2, lambda p: sy.pulse(p, 0.5),
                                         lambda n: sy.adsr(n, 0.01, 0.4, 0.5, 1.6), vibrato=0.15))
            bass.add(t0, _note(sy.midi_hz(root - 12), bar + tail - 0.5, sy.triangle, lambda n: sy.adsr(n, 0.005, 0.5, 0.6, 1.5)))
            drums.add(t0, _kick(0.6))
            continue
        motif = END_MOTIFS[(b // 2 + b) % len(END_MOTIFS)]
        for k, step in enumerate(motif):
            if step is not None:
                lead.add(t0 + k * beat / 2, _note(sy.midi_hz(ladder[step]), beat / 2 * 0.9, lambda p: sy.pulse(p, 0.5),
                                                  _lead_env, vibrato=0.1))
        for k in range(16):
            note = (tones[0] - 12, tones[1] - 12, tones[2] - 12, tones[1] - 12)[k % 4]
            arp.add(t0 + k * beat / 4, _note(sy.midi_hz(note), beat / 4, lambda p: sy.pulse(p, 0.25), _pluck_env))
        for k in range(8):
            bass.add(t0 + k * beat / 2, _note(sy.midi_hz(root - 12 + (12 if k % 2 else 0)), beat / 2 * 0.8, sy.triangle, _bass_env))
            drums.add(t0 + k * beat / 2, _hat(0.05, rng))
        for k in (0, 2):
            drums.add(t0 + k * beat, _kick(0.5))
        for k in (1, 3):
            drums.add(t0 + k * beat, _snare(0.3, rng))
    mix = 0.22 * sy.lowpass(lead.buf, 4500) + 0.06 * sy.lowpass(arp.buf, 3000) + 0.3 * bass.buf + drums.buf
    mix = sy.echo(mix, beat * 0.5, 0.15, 2, circular=False)
    n = len(mix)
    mix[n - int(0.3 * RATE):] *= np.linspace(1, 0, int(0.3 * RATE))
    return 0.9 * mix / np.max(np.abs(mix))


# ---- effects -------------------------------------------------------------------------------

def zombie_groan():
    t = sy.time(0.9)
    rng = np.random.default_rng(31)
    wobble = 1 + 0.04 * np.sin(2 * np.pi * 7 * t) + 0.02 * sy.lowpass(sy.noise(len(t), rng), 30)
    f = (105 - 35 * t) * wobble
    voice = sy.saw(sy.phase(f))
    throat = 0.9 * sy.bandpass(voice, 600, 220) + 0.6 * sy.bandpass(voice, 1100, 300) + 0.4 * sy.lowpass(voice, 300)
    breath = 0.25 * sy.bandpass(sy.noise(len(t), rng), 1500, 900)
    env = np.minimum(1, t / 0.12) * np.exp(-np.maximum(0, t - 0.45) * 5)
    return (throat + breath) * env


def mosquito_buzz():
    t = sy.time(1.6)
    rng = np.random.default_rng(77)
    f = 610 + 35 * np.sin(2 * np.pi * 3.1 * t) + 12 * sy.lowpass(sy.noise(len(t), rng), 20) * 30
    tone = sy.saw(sy.phase(f)) + 0.4 * sy.saw(sy.phase(f * 2.01))
    wings = 0.75 + 0.25 * np.sin(2 * np.pi * 41 * t)
    env = np.minimum(1, t / 0.35) * np.minimum(1, (1.6 - t) / 0.45)  # it flies in and away
    return sy.bandpass(tone, 1400, 900) * wings * env


def explosion_boom():
    t = sy.time(1.8)
    rng = np.random.default_rng(5)
    blast = sy.sweep_lowpass(sy.noise(len(t), rng), 2000, 100) * np.exp(-t * 2.2) * 1.5
    thump = np.sin(2 * np.pi * sy.phase(30 + 60 * np.exp(-t * 9))) * np.exp(-t * 3.5) * 1.2
    crackle = np.zeros(len(t))
    for _ in range(50):  # bits of debris landing
        at = int(rng.uniform(0.1, 1.4) * RATE)
        crackle[at:at + 60] += rng.uniform(-1, 1) * np.exp(-np.arange(60) / 12.0)[:len(crackle[at:at + 60])]
    return np.tanh(blast + thump + 0.5 * crackle)


def footstep():
    t = sy.time(0.2)
    rng = np.random.default_rng(9)
    scuff = sy.bandpass(sy.noise(len(t), rng), 900, 500) * np.exp(-t * 35)
    thud = np.sin(2 * np.pi * sy.phase(90 + 40 * np.exp(-t * 60))) * np.exp(-t * 30)
    return 0.8 * scuff + thud


def level_under_music(effect, volume, music_loudness):
    """Scales an effect so that, played at its volume, it sits UNDER_MUSIC_DB under the
    music played at its own. An effect that cannot get that loud is driven into a soft
    limiter, but never by more than MAX_DRIVE: past that it would turn into a square wave
    that the MP3 encoder overshoots (the explosion, at a twentieth of full volume, stops there)."""
    target = music_loudness * 10 ** (-UNDER_MUSIC_DB / 20) / volume
    x = effect / np.max(np.abs(effect))
    heard = lambda g: sy.short_term_rms(sy.soft_limit(x * g, EFFECT_CEILING))
    lo, hi = 0.0, MAX_DRIVE
    if heard(hi) <= target:
        return sy.soft_limit(x * hi, EFFECT_CEILING)
    for _ in range(40):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if heard(mid) < target else (lo, mid)
    return sy.soft_limit(x * lo, EFFECT_CEILING)


def sounds():
    """Yields (file name, samples) for every sound of the game, in a fixed order."""
    field = traversing()
    heard = sy.short_term_rms(field) * VOLUMES["traversing.mp3"]
    yield "traversing.mp3", field
    yield "allegro.mp3", allegro()
    for name, make in (("zombie.mp3", zombie_groan), ("mosquito.mp3", mosquito_buzz),
                       ("explosion.mp3", explosion_boom), ("footstep.mp3", footstep)):
        yield name, level_under_music(make(), VOLUMES[name], heard)
