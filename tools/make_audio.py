#!/usr/bin/python3
"""Synthesises the sound cues (assets/audio/draw.wav, warn.wav, button.wav,
reward.wav) and the looping background music (assets/audio/bgm.ogg) with sox.
The cues are short mono 22 kHz WAV files; the music is Ogg Vorbis."""
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "audio")
FORMAT = ["-r", "22050", "-c", "1", "-b", "16"]


def sox(*args):
    # no dither: dither noise is random and would change the files on every run
    subprocess.run(["sox", "-q", "-D", *args], check=True)


def tone(path, seconds, wave, note, volume=0.5, fade_out=None):
    sox("-n", *FORMAT, path, "synth", f"{seconds}", wave, note,
        "fade", "0.004", f"{seconds}", f"{fade_out or seconds * 0.8}", "vol", f"{volume}")


def cues(tmp):
    # draw: a soft rising "pop", heard for every painted cell, so it is tiny
    sox("-n", *FORMAT, os.path.join(OUT, "draw.wav"), "synth", "0.07", "sine", "900-1500",
        "fade", "0.003", "0.07", "0.06", "vol", "0.45")
    # button: a dry wooden tick
    sox("-n", *FORMAT, os.path.join(OUT, "button.wav"), "synth", "0.05", "triangle", "520",
        "fade", "0.002", "0.05", "0.045", "lowpass", "2500", "vol", "0.6")
    # warn: two falling low notes, unmistakably "no"
    a, b = os.path.join(tmp, "w1.wav"), os.path.join(tmp, "w2.wav")
    tone(a, 0.11, "square", "E4", 0.25, 0.05)
    tone(b, 0.18, "square", "B3", 0.25, 0.14)
    sox(a, b, os.path.join(OUT, "warn.wav"), "lowpass", "1800")
    # reward: a bright rising arpeggio with a little room
    notes = []
    for i, (n, dur) in enumerate((("C5", 0.09), ("E5", 0.09), ("G5", 0.09), ("C6", 0.45))):
        p = os.path.join(tmp, f"r{i}.wav")
        sox("-n", *FORMAT, p, "synth", f"{dur}", "pluck", n, "fade", "0.003", f"{dur}",
            f"{dur * 0.7}", "vol", "0.6")
        notes.append(p)
    tail = segment(tmp, "tail", 0.3, None, "-", 0)
    sox(*notes, tail, os.path.join(OUT, "reward.wav"), "reverb", "30", "trim", "0", "0.9")


# A gentle C-major pentatonic tune, eight bars of four beats at 96 bpm; each
# entry is (note or "-" for a rest, beats). The bass walks the chords under it.
BEAT = 60.0 / 96
MELODY = [
    ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1),
    ("E5", 1.5), ("D5", 0.5), ("C5", 2),
    ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1),
    ("D5", 3), ("-", 1),
    ("C5", 1), ("D5", 1), ("E5", 1), ("G5", 1),
    ("A5", 1.5), ("G5", 0.5), ("E5", 2),
    ("D5", 1), ("E5", 1), ("D5", 1), ("A4", 1),
    ("C5", 3), ("-", 1),
]
BASS = ["C3", "A2", "F2", "G2", "C3", "A2", "F2", "C3"]  # one per bar


def segment(tmp, name, seconds, wave, note, volume):
    path = os.path.join(tmp, name + ".wav")
    if note == "-":
        sox("-n", *FORMAT, path, "synth", f"{seconds}", "sine", "0", "vol", "0")
    else:
        sox("-n", *FORMAT, path, "synth", f"{seconds}", wave, note,
            "fade", "0.01", f"{seconds}", f"{seconds * 0.6}", "vol", f"{volume}")
    return path


def music(tmp):
    melody = [segment(tmp, f"m{i}", beats * BEAT, "pluck", n, 0.55)
              for i, (n, beats) in enumerate(MELODY)]
    bass = []
    for i, n in enumerate(BASS):
        for half in range(2):
            bass.append(segment(tmp, f"b{i}_{half}", 2 * BEAT, "sine", n, 0.35))
    m, b = os.path.join(tmp, "melody.wav"), os.path.join(tmp, "bass.wav")
    tail = segment(tmp, "tail", 1.0, None, "-", 0)
    sox(*melody, tail, m)
    sox(*bass, tail, b)
    length = 32 * BEAT
    mixed = os.path.join(tmp, "mix.wav")
    sox("-m", m, b, mixed, "reverb", "40", "trim", "0", f"{length}")
    # The tune is played twice per file so the loop point comes rarely.
    sox(mixed, mixed, "-C", "2", os.path.join(OUT, "bgm.ogg"))


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        cues(tmp)
        music(tmp)


if __name__ == "__main__":
    main()
