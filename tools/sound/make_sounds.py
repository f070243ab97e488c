#!/usr/bin/env python3
"""Synthesises the game's twelve sounds into content/Sounds/ (Python 3 standard library).

    python3 tools/sound/make_sounds.py          # writes WAV files, then OGG with oggenc
    python3 tools/sound/make_sounds.py --wav    # keeps the WAV files (no oggenc needed)

Every clip is made of plucked, bell and pad voices with soft envelopes, so nothing is a bare
beep. The music is written into a circular buffer: notes that ring past the end wrap round to
the start, so the loop has no seam. Seeded noise keeps the output identical on every run.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Sounds")


def hz(note):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((note - 69) / 12)


class Track:
    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples):
        i0 = int(start * RATE)
        for k, v in enumerate(samples):
            i = i0 + k
            if self.loop:
                self.buf[i % self.n] += v
            elif i < self.n:
                self.buf[i] += v

    def normalised(self, peak=0.8):
        m = max(1e-9, max(abs(v) for v in self.buf))
        return [v * peak / m for v in self.buf]


def envelope(k, n, attack, release):
    t = k / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - k) / (release * RATE)) if release > 0 else 1.0
    return a * r


def bell(freq, seconds, gain=0.5, decay=3.0):
    """Inharmonic partials with fast decay: a soft glockenspiel."""
    n = int(seconds * RATE)
    partials = ((1.0, 1.0), (2.76, 0.35), (5.4, 0.15), (8.93, 0.06))
    out = []
    for k in range(n):
        t = k / RATE
        v = sum(a * math.sin(2 * math.pi * freq * p * t) * math.exp(-t * decay * p ** 0.5)
                for p, a in partials)
        out.append(gain * v * envelope(k, n, 0.002, 0.02))
    return out


def pluck(freq, seconds, gain=0.5, seed=1):
    """Karplus-Strong string: a warm plucked note."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    ring = [rnd.uniform(-1, 1) for _ in range(period)]
    n = int(seconds * RATE)
    out = []
    for k in range(n):
        i = k % period
        v = ring[i]
        ring[i] = 0.996 * 0.5 * (v + ring[(i + 1) % period])
        out.append(gain * v * envelope(k, n, 0.001, 0.03))
    return out


def pad(freqs, seconds, gain=0.2, attack=0.6, release=1.2):
    """Detuned soft triangles with vibrato: the music's chords."""
    n = int(seconds * RATE)
    out = []
    for k in range(n):
        t = k / RATE
        v = 0.0
        for f in freqs:
            for detune in (-0.003, 0.003):
                ph = (f * (1 + detune) * t + 0.002 * math.sin(2 * math.pi * 5 * t)) % 1.0
                v += 4 * abs(ph - 0.5) - 1
        out.append(gain * v / (2 * len(freqs)) * envelope(k, n, attack, release))
    return out


def noise_sweep(seconds, f0, f1, gain=0.3, seed=3):
    """Noise through a resonant low-pass whose cut-off glides: whooshes and shuffles."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    low = band = 0.0
    out = []
    for k in range(n):
        t = k / n
        fc = f0 + (f1 - f0) * t
        f = 2 * math.sin(math.pi * min(fc, RATE / 6) / RATE)
        x = rnd.uniform(-1, 1)
        low += f * band
        high = x - low - 0.5 * band
        band += f * high
        out.append(gain * band * math.sin(math.pi * t) ** 1.5)
    return out


def tone(freq, seconds, gain=0.4, glide=0.0, attack=0.005, release=0.08, shape="sine"):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for k in range(n):
        f = freq * (1 + glide * k / n)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        else:  # soft square: rounded by a few harmonics
            v = sum(math.sin(2 * math.pi * p * h) / h for h in (1, 3, 5)) * 0.8
        out.append(gain * v * envelope(k, n, attack, release))
    return out


# ---- the clips -----------------------------------------------------------------------------

def music():
    """16 bars-worth of a calm loop at 96 bpm: pad chords, a bell melody and a plucked bass."""
    beat = 60 / 96
    bars = 8
    tr = Track(bars * 4 * beat, loop=True)
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        tr.add(start, pad([hz(n) for n in chord], 4 * beat + 1.0, 0.16))
        tr.add(start, pluck(hz(chord[0] - 24), 2 * beat, 0.35, seed=bar))
        tr.add(start + 2 * beat, pluck(hz(chord[0] - 17), 2 * beat, 0.25, seed=bar + 20))
    melody = [72, 76, 79, 76, 74, 72, 69, 72, 77, 76, 72, 69, 71, 74, 79, 74,
              72, 79, 76, 72, 74, 76, 72, 69, 72, 77, 81, 77, 79, 74, 71, 74]
    for i, note in enumerate(melody):
        tr.add(i * beat, bell(hz(note), 1.6, 0.13, decay=2.2))
    for i in range(bars * 8):
        if i % 2:
            tr.add(i * beat / 2, bell(hz(melody[(i // 2) % len(melody)] + 12), 0.5, 0.04, 5))
    return tr.normalised(0.6)


def clip(parts, seconds, peak=0.75):
    tr = Track(seconds)
    for start, samples in parts:
        tr.add(start, samples)
    return tr.normalised(peak)


def click():
    return clip([(0, pluck(hz(84), 0.09, 0.6, seed=5)), (0, tone(1800, 0.02, 0.2, -0.4))], 0.1, 0.6)


def correct_word():
    return clip([(0, bell(hz(76), 0.7, 0.5)), (0.09, bell(hz(79), 0.7, 0.5)),
                 (0.18, bell(hz(84), 0.9, 0.55))], 1.1)


def earn_coin():
    return clip([(0, bell(hz(88), 0.45, 0.5, 4)), (0.07, bell(hz(95), 0.7, 0.6, 3.5)),
                 (0, noise_sweep(0.12, 6000, 9000, 0.05))], 0.8)


def hint():
    parts = [(i * 0.045, bell(hz(79 + step), 0.5, 0.25, 4))
             for i, step in enumerate((0, 4, 7, 12, 16, 19))]
    return clip(parts + [(0, noise_sweep(0.4, 2000, 8000, 0.06))], 0.8)


def level_opening():
    return clip([(0, noise_sweep(0.6, 300, 5000, 0.5)),
                 (0.25, pad([hz(60), hz(64), hz(67), hz(72)], 1.2, 0.3, 0.2, 0.6)),
                 (0.35, bell(hz(84), 1.0, 0.25))], 1.6)


def level_pass():
    notes = (72, 76, 79, 84)
    parts = [(i * 0.12, pluck(hz(n), 0.8, 0.5, seed=i)) for i, n in enumerate(notes)]
    parts += [(i * 0.12, bell(hz(n + 12), 0.9, 0.18)) for i, n in enumerate(notes)]
    parts.append((0.5, pad([hz(72), hz(76), hz(79)], 1.4, 0.35, 0.05, 0.9)))
    return clip(parts, 2.0)


def mix_letters():
    parts = [(i * 0.035, pluck(hz(70 + (i * 5) % 14), 0.12, 0.3, seed=i)) for i in range(10)]
    return clip(parts + [(0, noise_sweep(0.45, 800, 4000, 0.3))], 0.55)


def bonus_word():
    steps = (0, 7, 12, 16, 19, 24)
    parts = [(i * 0.06, bell(hz(74 + s), 0.9, 0.3, 3)) for i, s in enumerate(steps)]
    parts.append((0, pad([hz(62), hz(69), hz(74)], 1.0, 0.25, 0.05, 0.6)))
    return clip(parts, 1.3)


def wrong_word():
    return clip([(0, tone(hz(52), 0.16, 0.5, -0.06, shape="soft")),
                 (0.14, tone(hz(48), 0.26, 0.5, -0.08, shape="soft"))], 0.42, 0.55)


def chest_open():
    creak = tone(hz(40), 0.35, 0.3, 0.35, 0.02, 0.1, "soft")
    parts = [(0, creak), (0.3, noise_sweep(0.5, 1500, 7000, 0.25))]
    parts += [(0.35 + i * 0.05, bell(hz(84 + s), 0.8, 0.25, 3)) for i, s in enumerate((0, 4, 7, 12, 16))]
    return clip(parts, 1.5)


def celebration():
    """Confetti: soft pops, then a shower of high bells falling into place."""
    rnd = random.Random(11)
    parts = [(0, noise_sweep(0.08, 3000, 900, 0.35, seed=7)), (0.11, noise_sweep(0.07, 3500, 1100, 0.25, seed=8))]
    steps = (0, 7, 4, 12, 9, 16, 14, 19)
    parts += [(0.06 + i * 0.05 + rnd.uniform(0, 0.015), bell(hz(84 + s), 0.55, 0.2, 4)) for i, s in enumerate(steps)]
    parts.append((0.05, pad([hz(72), hz(76), hz(79)], 0.8, 0.12, 0.05, 0.6)))
    return clip(parts, 1.1)


CLIPS = {
    "background": music, "click": click, "correct_word": correct_word, "earn_coin": earn_coin,
    "hint": hint, "level_opening": level_opening, "level_pass": level_pass,
    "mix_letters": mix_letters, "bonus_word": bonus_word, "wrong_word": wrong_word,
    "chest_open": chest_open, "celebration": celebration,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


def make(name):
    path = os.path.join(OUT, name + ".wav")
    write_wav(path, CLIPS[name]())
    return path


def main():
    keep_wav = "--wav" in sys.argv
    # Clip names on the command line make only those.
    names = [a for a in sys.argv[1:] if not a.startswith("--")] or list(CLIPS)
    os.makedirs(OUT, exist_ok=True)
    from multiprocessing import Pool
    with Pool() as pool:
        paths = pool.map(make, names)
    if keep_wav:
        return
    if not shutil.which("oggenc"):
        sys.exit("oggenc not found (Debian: vorbis-tools); run with --wav to keep WAV files")
    for path in paths:
        subprocess.run(["oggenc", "-Q", "-q", "4", "-o", path[:-4] + ".ogg", path], check=True)
        os.remove(path)
        print(os.path.basename(path)[:-4] + ".ogg", os.path.getsize(path[:-4] + ".ogg") // 1024, "KB")


if __name__ == "__main__":
    main()
