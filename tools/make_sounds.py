#!/usr/bin/python3
"""Synthesises the game's sounds: one engine loop per vehicle, the driving effects, the chimes and
beeps, and the music themes.

Effects and loops are mono 16-bit WAVs at 22050 Hz; the music themes (60 s and more) are Ogg Vorbis,
written through `oggenc` (Debian's vorbis-tools) with a fixed stream serial. Every sound is
computed from seeded generators, so each run gives the same files. Loops hold a whole number of
cycles of every periodic part, their noise is made periodic (random phases over the loop's own
frequency grid), and music notes that ring past the end are folded back onto the start, so every
loop joins without a seam.

    tools/make_sounds.py [--out DIR]    (Debian's python3 with python3-numpy)
"""

import argparse
import pathlib
import shutil
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"
# Every engine loop is made at this engine speed; EngineSound.ClipRpm must say the same.
CLIP_RPM = 3000
ENGINE_LOOP_SECONDS = 0.5


def seconds(n):
    return int(round(n * RATE))


def time_axis(n):
    return np.arange(n) / RATE


def note(name):
    """Frequency of a note such as "A4", "C#5", "Eb3"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12)


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def place(buf, start, sig, wrap=True):
    """Adds `sig` into `buf` at sample `start`; with `wrap` what runs past the end comes round to
    the start (loops), otherwise it is cut."""
    n = len(buf)
    idx = np.arange(start, start + len(sig))
    if wrap:
        np.add.at(buf, idx % n, sig)
    else:
        keep = idx < n
        buf[idx[keep]] += sig[keep]


def mix(*signals):
    """Sums signals of different lengths, from their starts."""
    out = np.zeros(max(len(x) for x in signals))
    for x in signals:
        out[: len(x)] += x
    return out


def periodic_noise(n, rng, shape):
    """Noise exactly `n` samples long that repeats seamlessly: a spectrum of amplitudes `shape(f)`
    with random phases, on the loop's own frequency grid."""
    f = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = shape(f) * np.exp(2j * np.pi * rng.random(len(f)))
    spectrum[0] = 0
    x = np.fft.irfft(spectrum, n)
    return x / (np.max(np.abs(x)) + 1e-12)


def band(lo, hi, slope=2):
    """A soft band-pass shape for periodic_noise."""
    return lambda f: 1 / (1 + (lo / np.maximum(f, 1)) ** slope) / (1 + (f / hi) ** slope)


def envelope(n, attack, release, decay=0.0):
    t = time_axis(n)
    env = np.minimum(1, t / max(attack, 1e-4)) * np.exp(-decay * t)
    r = min(n, seconds(release))
    if r > 0:
        env[n - r:] *= np.linspace(1, 0, r)
    return env


def tone(freq, length, amp=1.0, kind="sine", attack=0.005, release=0.05, decay=0.0, glide_to=None, vibrato=0.0):
    n = seconds(length)
    f = np.full(n, float(freq)) if glide_to is None else np.geomspace(freq, glide_to, n)
    if vibrato:
        f = f * (1 + vibrato * np.sin(2 * np.pi * 5.5 * time_axis(n)))
    phase = np.cumsum(f) / RATE
    if kind == "sine":
        w = np.sin(2 * np.pi * phase)
    elif kind == "tri":
        p = phase % 1
        w = np.where(p < 0.5, 4 * p - 1, 3 - 4 * p)
    elif kind == "square":  # odd harmonics, band-limited by hand
        w = sum(np.sin(2 * np.pi * k * phase) / k for k in (1, 3, 5, 7))
    elif kind == "saw":
        w = sum(np.sin(2 * np.pi * k * phase) / k for k in range(1, 9))
    else:
        raise ValueError(kind)
    return amp * w * envelope(n, attack, release, decay)


def bell(freq, length, amp=1.0, decay=3.0):
    """A struck bar: slightly inharmonic partials that die away at their own rates."""
    partials = [(1, 1.0, 1.0), (2.01, 0.45, 1.6), (3.03, 0.22, 2.4), (4.2, 0.12, 3.5)]
    return sum(tone(freq * r, length, amp * a, attack=0.002, release=0.05, decay=decay * d) for r, a, d in partials)


def lowpass(x, cutoff):
    """One-pole low-pass, run twice so a loop's start sees the state its end leaves."""
    k = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    state = 0.0
    for _ in range(2):
        for i, v in enumerate(x):
            state = k * state + (1 - k) * v
            y[i] = state
    return y


# ---- engines --------------------------------------------------------------------------------------

# Per vehicle: cylinders, the two body resonances the firing pulses ring at (Hz), how fast a pulse
# dies, the uneven strength of successive firings (a cross-plane V8 burbles), random variation per
# firing, and the exhaust rasp (noise riding on the pulses).
ENGINES = {
    "rookie": dict(cylinders=4, res=(380, 950), damp=70, pattern=[1.0], jitter=0.06, rasp=0.12, seed=1),
    "hornet": dict(cylinders=4, res=(650, 1900), damp=110, pattern=[1.0, 0.92], jitter=0.08, rasp=0.22, seed=2),
    "bison": dict(cylinders=8, res=(210, 620), damp=55, pattern=[1.0, 0.7, 0.9, 0.65, 1.0, 0.8, 0.72, 0.9],
                  jitter=0.07, rasp=0.10, seed=3),
    "viper": dict(cylinders=10, res=(520, 1450), damp=90, pattern=[1.0, 0.9, 0.96, 0.86, 0.94], jitter=0.04,
                  rasp=0.08, seed=4),
    "dune": dict(cylinders=4, res=(300, 1150), damp=60, pattern=[1.0, 0.55], jitter=0.15, rasp=0.32, seed=5),
    "titan": dict(cylinders=8, res=(140, 420), damp=40, pattern=[1.0, 0.62, 0.86, 0.58, 0.95, 0.7, 0.66, 0.84],
                  jitter=0.09, rasp=0.16, seed=6),
}


def engine_loop(cylinders, res, damp, pattern, jitter, rasp, seed):
    """A four-stroke engine at CLIP_RPM: one pulse per firing (cylinders / 2 a turn), each a short
    ring of the body's resonances plus the exhaust's thump, strung round the loop."""
    rng = np.random.default_rng(seed)
    n = seconds(ENGINE_LOOP_SECONDS)
    firing_hz = CLIP_RPM / 60 * cylinders / 2
    firings = int(round(firing_hz * ENGINE_LOOP_SECONDS))
    period = n / firings
    m = min(n, int(period * 4))
    t = time_axis(m)
    ring = np.exp(-damp * t) * (np.sin(2 * np.pi * res[0] * t) + 0.45 * np.sin(2 * np.pi * res[1] * t))
    thump = np.exp(-damp * 0.35 * t) * np.sin(2 * np.pi * firing_hz * t)
    pulse = ring + 1.2 * thump
    out = np.zeros(n)
    strength = np.zeros(n)
    for k in range(firings):
        a = pattern[k % len(pattern)] * (1 + jitter * rng.standard_normal())
        start = int(round(k * period))
        place(out, start, a * pulse)
        place(strength, start, a * np.exp(-damp * 1.5 * t))
    noise = periodic_noise(n, rng, band(400, 4000))
    out = out / np.max(np.abs(out)) + rasp * noise * strength / np.max(strength)
    return out


# ---- effects --------------------------------------------------------------------------------------

def skid_loop(rng):
    """Tyres sliding: a squeal that wavers, over hissing rubber. One second, seamless."""
    n = seconds(1.0)
    t = time_axis(n)
    # Whole-number rates over one second: the squeal's pitch wobble and level both come round.
    phase = 2 * np.pi * 1150 * t + 9 * np.sin(2 * np.pi * 7 * t) + 4 * np.sin(2 * np.pi * 3 * t)
    squeal = np.sin(phase) + 0.35 * np.sin(2 * phase) + 0.12 * np.sin(3 * phase)
    squeal *= 0.75 + 0.25 * np.sin(2 * np.pi * 5 * t)
    hiss = periodic_noise(n, rng, band(900, 3500))
    return 0.6 * squeal + 0.5 * hiss


def wind_loop(rng):
    """Air rushing past: dark noise that swells and eases. Two seconds, seamless."""
    n = seconds(2.0)
    t = time_axis(n)
    body = periodic_noise(n, rng, lambda f: 1 / (1 + (f / 350) ** 2) / (1 + (80 / np.maximum(f, 1)) ** 2))
    whistle = periodic_noise(n, rng, band(700, 1300, slope=4))
    swell = 0.8 + 0.2 * np.sin(2 * np.pi * 0.5 * t) + 0.08 * np.sin(2 * np.pi * 3 * t)
    return (body + 0.25 * whistle) * swell


def scrape_loop(rng):
    """Metal and plastic dragged over the course: gritty mid noise with crackles. One second."""
    n = seconds(1.0)
    grit = periodic_noise(n, rng, band(350, 3000))
    out = 0.5 * grit * (0.7 + 0.3 * np.sin(2 * np.pi * 11 * time_axis(n)))
    crack = np.exp(-300 * time_axis(seconds(0.02)))
    for _ in range(40):
        place(out, int(rng.integers(0, n)), crack * rng.uniform(-1, 1) * periodic_noise(len(crack), rng, band(1500, 6000)))
    return out


def land_thump(rng):
    """Landing: a deep body thud, the suspension bottoming out and a short rattle."""
    n = seconds(0.6)
    out = np.zeros(n)
    place(out, 0, tone(95, 0.5, 1.0, glide_to=38, attack=0.002, release=0.1, decay=7), wrap=False)
    place(out, 0, tone(180, 0.15, 0.35, glide_to=90, attack=0.001, release=0.05, decay=25), wrap=False)
    burst = periodic_noise(seconds(0.18), rng, lambda f: 1 / (1 + (f / 600) ** 2)) * envelope(seconds(0.18), 0.001, 0.1, 22)
    place(out, 0, 0.7 * burst, wrap=False)
    rattle = periodic_noise(seconds(0.12), rng, band(1200, 4000)) * envelope(seconds(0.12), 0.001, 0.08, 35)
    place(out, seconds(0.05), 0.25 * rattle, wrap=False)
    return out


def boost_whoosh(rng):
    """A boost pad: air rushing in, a rising jet tone, the push."""
    n = seconds(1.0)
    t = time_axis(n)
    rush = periodic_noise(n, rng, band(300, 5000))
    # The noise brightens as it rises: mix a dark and a bright copy.
    dark = lowpass(rush, 500)
    rise = np.clip(t / 0.6, 0, 1)
    air = (dark * 3 * (1 - rise) + rush * rise) * envelope(n, 0.06, 0.4)
    jet = tone(180, 1.0, 0.55, kind="saw", glide_to=820, attack=0.04, release=0.4)
    return air + jet


def chime(notes, step, length, amp=0.5, decay=3.0, tail=0.4):
    out = np.zeros(seconds(step * (len(notes) - 1) + length + tail))
    for k, name in enumerate(notes):
        place(out, seconds(k * step), bell(note(name), length, amp, decay), wrap=False)
    return out


def countdown():
    """Three counts a rising triad apart, each its own note and colour, and a bright chord for GO."""
    out = {}
    beep = tone(1400, 0.09, 0.6, attack=0.002, release=0.03)
    out["countdown_beep"] = beep
    counts = {3: ("A4", "square"), 2: ("C#5", "tri"), 1: ("E5", "sine")}
    for k, (name, kind) in counts.items():
        body = tone(note(name), 0.32, 0.7, kind=kind, attack=0.003, release=0.08, decay=2.5)
        body += tone(note(name) * 2, 0.32, 0.15, attack=0.003, release=0.08, decay=4)
        out[f"countdown_{k}"] = body
    go = np.zeros(seconds(0.95))
    for name, amp in (("A5", 0.55), ("C#6", 0.3), ("E6", 0.3), ("A4", 0.35)):
        place(go, 0, tone(note(name), 0.9, amp, kind="saw", attack=0.004, release=0.25, decay=1.2), wrap=False)
    out["countdown_go"] = go
    return out


def effects():
    rng = np.random.default_rng(2026)
    out = {
        "skid": skid_loop(rng),
        "wind": wind_loop(rng),
        "scrape": scrape_loop(rng),
        "land": land_thump(rng),
        "boost": boost_whoosh(rng),
        "checkpoint": chime(["E6", "B6"], 0.08, 0.5, decay=2.5),
        "finish_point": chime(["C6", "E6", "G6", "C7"], 0.07, 0.6, decay=2.0),
        "win": chime(["C5", "E5", "G5", "C6", "G5", "C6", "E6"], 0.13, 0.7, decay=1.6, tail=0.8),
        "loss": chime(["G4", "Eb4", "C4", "G3"], 0.24, 0.6, decay=1.8, tail=0.6),
        "purchase": chime(["B6", "E7", "B6", "E7"], 0.05, 0.35, decay=5.0, tail=0.3),
    }
    click = tone(2100, 0.035, 0.7, attack=0.001, release=0.02, decay=70)
    click[: seconds(0.01)] += 0.3 * periodic_noise(seconds(0.01), rng, band(2000, 8000))
    out["click"] = click
    tick = np.zeros(seconds(1.0))
    for start in (0.0, 0.5):
        place(tick, seconds(start), tone(2000, 0.05, 0.5, attack=0.001, release=0.03, decay=40))
    out["clock_tick"] = tick
    out.update(countdown())
    return out


# ---- music ----------------------------------------------------------------------------------------

class Song:
    """A loop of `bars` bars at `bpm`: instruments add notes by beat, wrapping round the end."""

    def __init__(self, bpm, bars, seed):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.buf = np.zeros(seconds(bars * 4 * self.beat))
        self.rng = np.random.default_rng(seed)

    def at(self, beat):
        return seconds(beat * self.beat)

    def add(self, beat, sig):
        place(self.buf, self.at(beat), sig)

    def pad(self, bar, chord, amp=0.08, cutoff=1200):
        length = 4 * self.beat * 1.15  # a little longer than its bar: pads overlap into the next
        sig = sum(tone(midi(m) * d, length, amp, kind="saw", attack=0.35, release=0.6) for m in chord for d in (0.997, 1.003))
        self.add(bar * 4, lowpass_fast(sig, cutoff))

    def bass(self, beat, m, length, amp=0.32):
        self.add(beat, tone(midi(m), length * self.beat, amp, kind="tri", attack=0.005, release=0.06, decay=1.5)
                 + tone(midi(m) * 2, length * self.beat, amp * 0.25, attack=0.005, release=0.06, decay=3))

    def pluck(self, beat, m, amp=0.16, decay=4.0):
        self.add(beat, bell(midi(m), 0.9 * self.beat * 2, amp, decay))

    def lead(self, beat, m, length, amp=0.14, kind="square"):
        self.add(beat, tone(midi(m), length * self.beat, amp, kind=kind, attack=0.01, release=0.08, decay=0.8,
                            vibrato=0.004))

    def kick(self, beat, amp=0.55):
        self.add(beat, tone(110, 0.25, amp, glide_to=42, attack=0.001, release=0.08, decay=14))

    def snare(self, beat, amp=0.22):
        n = seconds(0.18)
        self.add(beat, mix(amp * periodic_noise(n, self.rng, band(900, 6000)) * envelope(n, 0.001, 0.08, 18),
                           tone(190, 0.1, amp * 0.6, attack=0.001, release=0.04, decay=30)))

    def hat(self, beat, amp=0.07):
        n = seconds(0.05)
        self.add(beat, amp * periodic_noise(n, self.rng, band(6000, 10000)) * envelope(n, 0.001, 0.03, 60))


def lowpass_fast(x, cutoff):
    """A gentle low-pass by FFT (for long pad notes)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    return np.fft.irfft(spectrum / (1 + (f / cutoff) ** 2), len(x))


# Chords as MIDI notes (root position triads or sevenths), four bars a phrase.
def triad(root, minor=False, seventh=False):
    notes = [root, root + (3 if minor else 4), root + 7]
    if seventh:
        notes.append(root + (10 if minor else 11))
    return notes


def melody(song, phrase_bars, chords, start_bar, density, low, rng_seed, kind="square", amp=0.13):
    """A tune made of chord tones and passing steps, repeated with variations per phrase."""
    rng = np.random.default_rng(rng_seed)
    motif = []
    beat = 0.0
    while beat < 8:  # two bars of rhythm, reused through the phrase
        length = rng.choice([0.5, 1.0, 1.5]) if density < 0.6 else rng.choice([0.5, 0.5, 1.0])
        motif.append((beat, float(min(length, 8 - beat)), int(rng.integers(0, 4)), rng.random() < density))
        beat += length
    for bar in range(start_bar, start_bar + phrase_bars, 2):
        chord = chords[bar % len(chords)]
        for b, length, degree, sounding in motif:
            if not sounding:
                continue
            tones = sorted(m % 12 for m in chord)
            m = low + tones[degree % len(tones)]
            while m < low:
                m += 12
            song.lead(bar * 4 + b, m, length * 0.9, amp=amp, kind=kind)


def theme(bpm, bars, seed, progression, drums, lead_kind, pad_cutoff, melody_density, low):
    song = Song(bpm, bars, seed)
    phrases = bars // 4
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        section = (bar // 8) % 4
        song.pad(bar, chord, amp=0.05 if section == 3 else 0.07, cutoff=pad_cutoff)
        root = chord[0] - 24
        pattern = [0, 1.5, 2, 3] if section in (1, 2) else [0, 2]
        for b in pattern:
            song.bass(bar * 4 + b, root + (7 if b == 1.5 else 0), 1.4 if len(pattern) == 2 else 0.9)
        # Arpeggio over the chord on eighths, thinned in the quiet section.
        for step in range(8):
            if section == 3 and step % 2:
                continue
            m = chord[(step * 2 + bar) % len(chord)] + (12 if step >= 4 else 0)
            song.pluck(bar * 4 + step * 0.5, m, amp=0.09)
        kicks = [0, 1, 2, 3] if drums == "four" else [0, 2.5]
        for b in kicks if section != 3 else [0]:
            song.kick(bar * 4 + b)
        for b in range(4):
            song.hat(bar * 4 + b + 0.5)
            if b in (1, 3) and section != 3:
                song.snare(bar * 4 + b)
    for p in range(phrases):
        if (p // 2) % 4 in (1, 2):  # the tune comes in for the middle of the loop
            melody(song, 4, progression, p * 4, melody_density, low, seed * 10 + p % 4, kind=lead_kind)
    return song.buf


def music():
    # The menu: relaxed, 96 bpm, I-vi-IV-V in C with sevenths; 28 bars = 70 s.
    menu = [triad(60, seventh=True), triad(57, True, True), triad(53, seventh=True), triad(55)]
    # Bright level theme: 128 bpm, A minor drive; 32 bars = 60 s.
    bright = [triad(57, True), triad(53), triad(60), triad(55)]
    # Canyon level theme: 136 bpm, D dorian-ish with a lift; 36 bars = 63.5 s.
    canyon = [triad(62, True), triad(60), triad(58), triad(60), triad(62, True), triad(65), triad(67), triad(57, True)]
    # Dusk level theme: 112 bpm, E minor, moody; 28 bars = 60 s.
    dusk = [triad(64, True, True), triad(60, seventh=True), triad(67), triad(62)]
    return {
        "music_menu": theme(96, 28, 11, menu, drums="half", lead_kind="sine", pad_cutoff=900, melody_density=0.5, low=72),
        "music_level_bright": theme(128, 32, 12, bright, drums="four", lead_kind="square", pad_cutoff=1600,
                                    melody_density=0.7, low=69),
        "music_level_canyon": theme(136, 36, 13, canyon, drums="four", lead_kind="saw", pad_cutoff=1400,
                                    melody_density=0.65, low=62),
        "music_level_dusk": theme(112, 28, 14, dusk, drums="half", lead_kind="tri", pad_cutoff=1000,
                                  melody_density=0.55, low=64),
    }


# ---- output ---------------------------------------------------------------------------------------

def pcm16(samples, peak):
    x = np.asarray(samples, dtype=np.float64)
    x = x * (peak / (np.max(np.abs(x)) + 1e-12))
    return np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")


def write_wav(path, samples, peak=0.85):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm16(samples, peak).tobytes())


def write_ogg(path, samples, peak, serial):
    """Vorbis at quality 0 (about 40 kbit/s mono): small enough for the web page to download."""
    oggenc = shutil.which("oggenc")
    if not oggenc:
        raise SystemExit("oggenc is missing: install Debian's vorbis-tools (scripts/deps.sh)")
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "in.wav"
        write_wav(wav, samples, peak)
        subprocess.run([oggenc, "-Q", "-q", "0", "--serial", str(serial), "--discard-comments", "-o", str(path), str(wav)],
                       check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)

    sounds = {f"engine_{name}": engine_loop(**profile) for name, profile in ENGINES.items()}
    sounds.update(effects())
    for name, samples in sounds.items():
        write_wav(args.out / f"{name}.wav", samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")
    for serial, (name, samples) in enumerate(music().items(), start=1):
        write_ogg(args.out / f"{name}.ogg", samples, peak=0.7, serial=serial)
        print(f"{name}.ogg  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
