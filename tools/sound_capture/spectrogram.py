#!/usr/bin/python3
"""Draws the spectrogram of a sound capture, with the engine's revs and gear from its trace below,
so the engine note can be seen climbing through each gear and dropping at each change.

    tools/sound_capture/spectrogram.py CAPTURE.wav TRACE.csv OUT.png   (Debian's python3-matplotlib)
"""

import csv
import sys
import wave

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

# The Rookie's engine fires twice a turn (four cylinders): its note is revs / 30 Hz.
FIRINGS_PER_TURN = 2


def main(wav_path, trace_path, out_path):
    with wave.open(wav_path) as w:
        rate = w.getframerate()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    rows = list(csv.DictReader(open(trace_path)))
    t = np.array([float(r["seconds"]) for r in rows])
    rpm = np.array([float(r["rpm"]) for r in rows])
    gear = np.array([int(r["gear"]) for r in rows])

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 6.5), sharex=True, gridspec_kw={"height_ratios": [3, 1.2]})
    top.specgram(x, NFFT=2048, Fs=rate, noverlap=1792, cmap="magma", vmin=-110, vmax=-20)
    top.plot(t, rpm / 60 * FIRINGS_PER_TURN, color="#4fc3f7", linewidth=0.8, alpha=0.8,
             label="engine firing frequency (revs / 30)")
    top.set_ylim(0, 1200)
    top.set_ylabel("Hz")
    top.set_title("Level 1, first 20 s (Rookie, autopilot): the mix as OpenAL renders it")
    top.legend(loc="upper left", fontsize=8)
    bottom.plot(t, rpm, color="#ef6c00", linewidth=1)
    bottom.set_ylabel("rpm")
    twin = bottom.twinx()
    twin.step(t, gear, where="post", color="#1565c0", linewidth=1)
    twin.set_ylabel("gear", color="#1565c0")
    twin.set_yticks(range(1, gear.max() + 1))
    for when in t[1:][np.diff(gear) != 0]:
        top.axvline(when, color="white", linewidth=0.5, linestyle=":", alpha=0.6)
    bottom.set_xlabel("seconds")
    bottom.set_xlim(0, t[-1])
    fig.tight_layout()
    fig.savefig(out_path, dpi=80)
    # A palette of 200 colours keeps the picture small (the noise floor does not compress).
    from PIL import Image
    Image.open(out_path).convert("RGB").quantize(200).save(out_path, optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
