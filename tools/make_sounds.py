#!/usr/bin/env python3
"""Synthesises the game's sounds: engine loops, music loops and the effects.

Writes mono 16-bit PCM WAVs at 22050 Hz to assets/sounds/. Every sound is computed from sine,
triangle and seeded noise voices, so the output is the same byte for byte on every run. Loops
(engine, music, clock tick) hold a whole number of cycles of every voice, or let every note die
away before the end, so they repeat without a click. Standard library only.

    python3 tools/make_sounds.py [--out DIR]
"""

import argparse
import array
import math
import pathlib
import random
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"


def note(name):
    """Frequency of a note such as "A4", "C#5", "Eb3"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def tri(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish body, linear release, all in samples."""
    if i < attack:
        return i / attack
    if i > n - release:
        return max(0.0, (n - i) / release)
    return 1.0


def add_tone(buf, start, seconds, freq, amp, wave_kind="sine", attack=0.005, release=0.05, decay=0.0,
             glide_to=None):
    """Mixes one note into `buf` at `start` seconds; `decay` is an exponential fall per second."""
    first = int(round(start * RATE))
    n = int(round(seconds * RATE))
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    phase = 0.0
    for i in range(n):
        if first + i >= len(buf):
            break
        f = freq if glide_to is None else freq + (glide_to - freq) * i / n
        phase += f / RATE
        v = math.sin(2 * math.pi * phase) if wave_kind == "sine" else tri(phase)
        buf[first + i] += amp * v * envelope(i, n, a, r) * math.exp(-decay * i / RATE)


def add_noise(buf, start, seconds, amp, seed, smooth=0.6, attack=0.01, release=0.1, rising=False):
    """Seeded noise through a one-pole low-pass; `smooth` near 1 makes it darker."""
    rng = random.Random(seed)
    first = int(round(start * RATE))
    n = int(round(seconds * RATE))
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    y = 0.0
    for i in range(n):
        if first + i >= len(buf):
            break
        k = smooth * (1 - 0.7 * i / n) if rising else smooth  # opening the filter sounds like a whoosh
        y = k * y + (1 - k) * rng.uniform(-1, 1)
        buf[first + i] += amp * y * envelope(i, n, a, r)


def write(path, samples, peak=0.85):
    """Normalises to `peak` of full scale and writes a mono 16-bit WAV."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak * 32767 / top
    pcm = array.array("h", (int(max(-32767, min(32767, round(s * scale)))) for s in samples))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


# ---- engine ---------------------------------------------------------------------------------------

def engine_loop(base, seconds=1.0, roughness=0.25):
    """A four-stroke hum: harmonics of `base` with a firing pulse at half of it. Whole-number
    frequencies over a one-second loop give whole cycles, so the loop is seamless."""
    n = int(seconds * RATE)
    buf = []
    harmonics = [(1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2), (6, 0.1)]
    for i in range(n):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * base * h * t) for h, a in harmonics)
        pulse = 1 + roughness * math.sin(2 * math.pi * (base / 2) * t)
        buf.append(v * pulse)
    # A little cyclic grit: the same noise over the loop, smoothed around the seam as well.
    rng = random.Random(base)
    grit = [rng.uniform(-1, 1) for _ in range(n)]
    y = 0.0
    for _ in range(2):  # the second pass starts from the end's filter state
        for i in range(n):
            y = 0.8 * y + 0.2 * grit[i]
            grit[i] = y
    return [b + 0.35 * g for b, g in zip(buf, grit)]


# ---- music ----------------------------------------------------------------------------------------

def music_loop(chords, bass, bpm, pattern, lead_wave, pad_amp):
    """Four bars, one chord each: a soft pad, an arpeggio on eighth notes and a bass note per beat."""
    beat = 60.0 / bpm
    bar = 4 * beat
    buf = silence(bar * len(chords))
    for b, (chord, root) in enumerate(zip(chords, bass)):
        t0 = b * bar
        for name in chord:  # pad: fades in and out within its bar, so the loop joins cleanly
            add_tone(buf, t0, bar, note(name), pad_amp, "sine", attack=0.25, release=0.4)
        for step, index in enumerate(pattern):
            add_tone(buf, t0 + step * beat / 2, beat / 2 * 0.95, note(chord[index % len(chord)]) * (2 if index >= len(chord) else 1),
                     0.22, lead_wave, attack=0.004, release=0.06, decay=5.0)
        for k in range(4):
            add_tone(buf, t0 + k * beat, beat * 0.9, note(root), 0.35, "tri", attack=0.01, release=0.08, decay=2.0)
    return buf


def menu_music():
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    return music_loop(chords, ["C2", "A1", "F1", "G1"], bpm=96, pattern=[0, 1, 2, 3, 2, 1, 0, 1],
                      lead_wave="sine", pad_amp=0.10)


def gameplay_music():
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")]
    buf = music_loop(chords, ["A1", "F1", "C2", "G1"], bpm=128, pattern=[0, 2, 1, 3, 0, 2, 4, 2],
                     lead_wave="tri", pad_amp=0.07)
    # A light hat on the off-beats keeps it moving.
    beat = 60.0 / 128
    for k in range(16):
        add_noise(buf, k * beat + beat / 2, 0.05, 0.12, seed=k, smooth=0.1, attack=0.001, release=0.04)
    return buf


# ---- effects --------------------------------------------------------------------------------------

def chime(notes, step, length, amp=0.5, wave_kind="sine", decay=4.0, tail=0.3):
    buf = silence(step * (len(notes) - 1) + length + tail)
    for k, name in enumerate(notes):
        add_tone(buf, k * step, length, note(name), amp, wave_kind, release=0.08, decay=decay)
        add_tone(buf, k * step, length, note(name) * 2, amp * 0.25, "sine", release=0.08, decay=decay * 1.5)
    return buf


def effects():
    out = {}
    out["checkpoint"] = chime(["E5", "B5"], 0.09, 0.35)
    out["finish_point"] = chime(["C5", "E5", "G5", "C6"], 0.08, 0.4)
    out["win"] = chime(["C5", "E5", "G5", "C6", "G5", "C6"], 0.14, 0.5, wave_kind="tri", decay=2.5, tail=0.6)
    out["loss"] = chime(["G4", "Eb4", "C4", "G3"], 0.22, 0.45, wave_kind="tri", decay=2.0, tail=0.5)
    out["purchase"] = chime(["B5", "E6"], 0.07, 0.3, decay=6.0)

    click = silence(0.06)
    add_tone(click, 0, 0.04, 1800, 0.6, "sine", attack=0.001, release=0.03, decay=60)
    add_noise(click, 0, 0.02, 0.25, seed=7, smooth=0.2, attack=0.001, release=0.015)
    out["click"] = click

    boost = silence(0.7)
    add_noise(boost, 0, 0.7, 0.5, seed=3, smooth=0.95, attack=0.05, release=0.35, rising=True)
    add_tone(boost, 0, 0.6, 220, 0.35, "tri", attack=0.02, release=0.25, glide_to=880)
    out["boost"] = boost

    # The start countdown: a short beep with each count, three low counts, then a long high "go".
    beep = silence(0.15)
    add_tone(beep, 0, 0.12, 1320, 0.5, "sine", attack=0.002, release=0.04)
    out["countdown_beep"] = beep
    for k, name in ((3, "A4"), (2, "A4"), (1, "A4")):
        count = silence(0.35)
        add_tone(count, 0, 0.3, note(name), 0.6, "tri", attack=0.003, release=0.08, decay=3.0)
        out[f"countdown_{k}"] = count
    go = silence(0.8)
    add_tone(go, 0, 0.7, note("A5"), 0.6, "tri", attack=0.003, release=0.2, decay=1.5)
    add_tone(go, 0, 0.7, note("E6"), 0.2, "sine", attack=0.003, release=0.2, decay=1.5)
    out["countdown_go"] = go

    # The clock warning: a tick twice a second, looped while little time is left.
    tick = silence(1.0)
    for start in (0.0, 0.5):
        add_tone(tick, start, 0.05, 2000, 0.5, "sine", attack=0.001, release=0.03, decay=40)
    out["clock_tick"] = tick
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)

    sounds = {
        "engine_low": engine_loop(40),
        "engine_mid": engine_loop(70),
        "engine_high": engine_loop(110, roughness=0.15),
        "music_menu": menu_music(),
        "music_gameplay": gameplay_music(),
    }
    sounds.update(effects())
    for name, samples in sounds.items():
        write(args.out / f"{name}.wav", samples, peak=0.6 if name.startswith("music") else 0.85)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
