#!/usr/bin/env python3
"""Renders assets/audio/sources/ to the Ogg files of assets/audio/, then measures what was written.

A name is a file's stem, such as se_Stroke; the default is all of them.

With --check nothing is rendered. The exit status is 1 when a measurement is out of bounds.
"""

import argparse
import math
import random
import re
import subprocess
import sys
import tempfile
import tomllib
from array import array
from concurrent.futures import ProcessPoolExecutor
from itertools import accumulate
from pathlib import Path

AUDIO = Path(__file__).resolve().parents[2] / "assets" / "audio"
SOURCES = AUDIO / "sources"
EFFECTS = tomllib.loads((SOURCES / "effects.toml").read_text())
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
RAW = ["-t", "f32", "-r", str(RATE)]

MUSIC_LOUDNESS = -23  # dB RMS over the whole piece
EFFECT_LOUDNESS = -17  # dB RMS over the loudest tenth of a second
PEAK_LIMIT = -1
SHORTEST_TUNE = 45

# A kitten's mouth shapes: three formants in Hz, and how loud the shape is.
MOUTHS = {
    "m": (600, 2200, 4200, 0.25),
    "i": (850, 3100, 4700, 0.7),
    "e": (1200, 2800, 4500, 1.0),
    "a": (1650, 2500, 4300, 1.0),
    "o": (1200, 1850, 3900, 0.75),
    "u": (750, 1400, 3600, 0.35),
}


def run(*command, data=None):
    return subprocess.run([str(word) for word in command], input=data, capture_output=True, check=True).stdout


def decibels(amplitude):
    return 20 * math.log10(max(amplitude, 1e-9))


def amplify(samples, gain):
    factor = 10 ** (gain / 20)
    return array("f", (s * factor for s in samples))


def peak(samples):
    return decibels(max(map(abs, samples)))


def loudness(samples, window=None):
    """RMS of the loudest stretch of `window` samples, or of everything."""
    window = window or len(samples)
    energy = [0, *accumulate(s * s for s in samples)]
    starts = range(0, max(len(samples) - window, 0) + 1, 64)
    return decibels(math.sqrt(max(energy[min(i + window, len(samples))] - energy[i] for i in starts) / window))


def play_score(score, channels):
    """Returns the samples of an ABC score, with the ring of its last notes."""
    with tempfile.TemporaryDirectory() as folder:
        abc, midi, raw = (Path(folder) / name for name in ("score.abc", "score.mid", "score.raw"))
        # The rests keep the synthesiser running while the last notes die away.
        voices = re.findall(r"^V:\d", score, re.M)
        abc.write_text(score + "".join(f"{v}\n%%MIDI drumoff\n%%MIDI gchordoff\nZ2 |\n" for v in voices))
        report = run("abc2midi", abc, "-o", midi).decode()
        if "Error" in report or (channels == 2 and "Warning" in report):
            raise ValueError(report)
        run("fluidsynth", "-ni", "-C0", "-g", 0.5, "-r", RATE, "-o", "synth.dynamic-sample-loading=1",
            "-o", "synth.reverb.room-size=0.5", "-T", "raw", "-O", "float", "-F", raw, SOUND_FONT, midi)
        return array("f", run("sox", *RAW, "-c", 2, raw, *RAW, "-c", channels, "-", "highpass", 35))


def tune_seconds(score):
    """The written length, from the bars of the first voice."""
    melody = re.sub(r"%.*", "", score.split("\nV:")[1])
    beats = int(re.search(r"^M:(\d)/4", score, re.M)[1])
    tempo = int(re.search(r"^Q:1/4=(\d+)", score, re.M)[1])
    return melody.count("|") * beats * 60 / tempo


def render_tune(name):
    score = (SOURCES / f"{name}.abc").read_text()
    samples = play_score(score, 2)
    end = 2 * round(tune_seconds(score) * RATE)
    loop = samples[:end]
    # What rings on past the last bar sounds under the first, as it would if the band played on.
    for i, sample in enumerate(samples[end:]):
        loop[i] += sample
    return amplify(loop, MUSIC_LOUDNESS - loudness(loop))


def glide(points, t):
    """The value at t in [0, 1) of a smooth curve through evenly spaced points."""
    index, f = divmod(t * (len(points) - 1), 1)
    a, b, c, d = (points[min(max(int(index) + k, 0), len(points) - 1)] for k in (-1, 0, 1, 2))
    return b + f * (c - a + f * (2 * a - 5 * b + 4 * c - d + f * (3 * (b - c) + d - a))) / 2


def meow(seconds, pitch, mouth):
    """Harmonics of a wavering voice, shaped by a mouth that opens and closes."""
    noise = random.Random(1)
    tracks = list(zip(*(MOUTHS[shape] for shape in mouth)))
    count = int(seconds * RATE)
    samples = array("f")
    phase = jitter = 0.0
    for i in range(count):
        t = i / count
        *formants, volume = (glide(track, t) for track in tracks)
        # A perfectly steady pitch sounds like a synthesiser.
        jitter = 0.998 * jitter + noise.gauss(0, 0.0005)
        frequency = glide(pitch, t) * (1 + jitter + 0.012 * t * math.sin(math.tau * 9 * i / RATE))
        phase += math.tau * frequency / RATE
        voice = 0.0
        for n in range(1, 12):
            resonance = sum(weight / (1 + ((n * frequency - formant) / (140 + formant / 12)) ** 2)
                            for formant, weight in zip(formants, (1, 0.9, 0.45)))
            voice += (resonance + 0.25 / n**2) / n**0.6 * math.sin(n * phase + n * n * 0.3)
        rasp = 1 + 0.06 * math.sin(phase / 2) + noise.gauss(0, 0.025)
        samples.append(voice * rasp * volume * min(1, t / 0.06) * min(1, (1 - t) / 0.2))
    return samples


def render_layer(layer):
    if "meow" in layer:
        samples = meow(layer["meow"], layer["pitch"], layer["mouth"])
    elif "synth" in layer:
        samples = array("f", run("sox", "-R", "-r", RATE, "-n", *RAW, "-c", 1, "-", "synth", *layer["synth"].split()))
    else:
        tempo = round(15 / layer.get("step", 0.1))
        samples = play_score(f"X:1\nM:4/4\nL:1/16\nQ:1/4={tempo}\nK:C\nV:1\n%%MIDI program {layer['program']}\n"
                             f"%%MIDI beat 96 96 96 1\n{layer['notes']} |\n", 1)
        # The synthesiser starts a little late, and an effect must answer a touch at once.
        threshold = max(map(abs, samples)) / 1000
        first = next(i for i, s in enumerate(samples) if abs(s) > threshold)
        if not layer["notes"].startswith("z"):
            samples = samples[first:]
    return amplify(samples, layer.get("gain", 0) - 20 - loudness(samples, RATE // 20))


def render_effect(recipe):
    mix = array("f", [0]) * int(recipe["length"] * RATE)
    for layer in recipe["layers"]:
        for i, sample in zip(range(int(layer.get("at", 0) * RATE), len(mix)), render_layer(layer)):
            mix[i] += sample
    for i in range(fade := min(len(mix) // 3, RATE // 3)):
        mix[-1 - i] *= i / fade
    for i in range(fade := RATE // 500):
        mix[i] *= i / fade
    wanted = EFFECT_LOUDNESS + recipe.get("level", 0) - loudness(mix, RATE // 10)
    # Encoding can raise a peak, hence the spare decibel.
    return amplify(mix, min(wanted, PEAK_LIMIT - 1 - peak(mix)))


def is_tune(name):
    return name.startswith("bgm_")


def render(name):
    samples = render_tune(name) if is_tune(name) else render_effect(EFFECTS[name.removeprefix("se_")])
    run("sox", "-R", *RAW, "-c", 2 if is_tune(name) else 1, "-", "-C", 5, "--comment", "", AUDIO / f"{name}.ogg",
        data=samples.tobytes())


def measure(name):
    """Returns a line of figures about the encoded file, and the bounds it breaks."""
    samples = array("f", run("sox", AUDIO / f"{name}.ogg", *RAW, "-"))
    faults = {"peak": peak(samples) > PEAK_LIMIT}
    if is_tune(name):
        seconds, level = len(samples) / 2 / RATE, loudness(samples)
        # A click is a step at the seam larger than the music's own steps around it.
        seam = max(abs(samples[c] - samples[c - 2]) for c in (0, 1))
        nearby = max(abs(samples[i] - samples[i - 2]) for i in range(-2000, 2000) if i not in (0, 1))
        edge = f"seam step {decibels(seam):6.1f} dB, nearby {decibels(nearby):6.1f} dB"
        faults |= {"length": seconds < SHORTEST_TUNE, "loudness": abs(level - MUSIC_LOUDNESS) > 1, "seam": seam > nearby}
    else:
        seconds, level = len(samples) / RATE, loudness(samples, RATE // 10)
        wanted = EFFECT_LOUDNESS + EFFECTS[name.removeprefix("se_")].get("level", 0)
        edge = f"ends at {peak(samples[-16:]):6.1f} dB"
        faults |= {"loudness": abs(level - wanted) > 2, "end": peak(samples[-16:]) > -50}
    line = f"{name:22} {seconds:6.2f} s  peak {peak(samples):5.1f} dB  loudness {level:5.1f} dB  {edge}"
    return line, [fault for fault, found in faults.items() if found]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("names", nargs="*")
    options = parser.parse_args()
    names = options.names or sorted(p.stem for p in SOURCES.glob("*.abc")) + [f"se_{name}" for name in EFFECTS]
    with ProcessPoolExecutor(4) as pool:
        if not options.check:
            list(pool.map(render, names))
        results = list(pool.map(measure, names))
    for line, faults in results:
        print(line, *(f"BAD {fault}" for fault in faults))
    return int(any(faults for _, faults in results))


if __name__ == "__main__":
    sys.exit(main())
