#!/usr/bin/python3
"""Makes every sound of the Tarvel table: the effects, the background loop and the chat's voice
phrases, as one-channel 16-bit WAV files at 22050 Hz under assets/common/.

Run from anywhere with sox and espeak-ng installed:

    /usr/bin/python3 tools/assets/make_sounds.py

The effects and the loop are synthesised with sox; the voice phrases are spoken by espeak-ng's
Mandarin voice, one set of phrases per voice set and gender. The output is the same bytes on
every run with the same sox and espeak-ng (sox runs repeatable, without dither).
The paths are the ones src/client/sound/soundfiles.h and voices.h name.
"""

from __future__ import annotations

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
COMMON = ROOT / "assets" / "common"

RATE = 22050
OUT_FORMAT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]

# Voice file names: "v" + group + set + gender + kind + letter + number + ".wav"
# (src/client/sound/voices.h). Gender 1 speaks with kind 3, gender 0 with kind 2.
VOICE_GROUP = "27"
VOICE_SETS = ["10", "20", "30", "40"]
VOICE_LETTER = "a"
GENDERS = {1: 3, 0: 2}

# Phrase number -> words. 0-3 are the quick replies the client offers; a receiver may be asked
# for 1-3 times numbers 1 and 2, and for 100 in place of 3.
PHRASES = {
    0: "大家好！",
    1: "快点出牌吧！",
    2: "打得好！",
    3: "我先走了，再见！",
    4: "太厉害了！",
    6: "配合得真好！",
    100: "再见了，下次再玩！",
}

# espeak-ng's Mandarin voice that reads the characters as Mandarin throughout (the plain "cmn"
# voice of espeak-ng 1.51 reads some characters as pinyin with English tone digits).
VOICE = "cmn-latn-pinyin"

# One espeak-ng voice per gender and set: variant, pitch (0-99), words per minute.
VOICES = {
    1: [("m1", 40, 165), ("m3", 30, 150), ("m4", 52, 175), ("m7", 44, 160)],
    0: [("f1", 60, 165), ("f2", 70, 170), ("f4", 55, 155), ("f5", 78, 175)],
}


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def sox(*args):
    run(["sox", "-R", "-D", *map(str, args)])


def synth(out, seconds, *spec, effects=()):
    """A synthesised piece: sox's synth generator followed by effects."""
    sox("-n", *OUT_FORMAT, out, "synth", seconds, *spec, *effects)


def mix(out, *parts):
    """Sums parts, each given as (path, volume), scaled down by their number so that the sum
    does not clip; finish() brings the level back up."""
    args = ["-m"]
    for path, volume in parts:
        args += ["-v", round(volume / len(parts), 4), path]
    sox(*args, *OUT_FORMAT, out)


def concat(out, *parts):
    sox(*parts, *OUT_FORMAT, out)


def finish(src, dest, gain_db=-3.0, extra=()):
    """Normalises to gain_db peak and writes the committed file."""
    dest.parent.mkdir(parents=True, exist_ok=True)
    sox(src, *OUT_FORMAT, dest, *extra, "norm", gain_db)


# ----------------------------------------------------------------------------- effects


def card_raised(tmp, dest):
    # a light, bright snap of a card lifted off the felt
    synth(tmp / "snap.wav", 0.06, "pinknoise", effects=["highpass", 2500, "fade", "q", 0.002, 0.06, 0.05])
    synth(tmp / "tick.wav", 0.06, "sine", 1800, effects=["fade", "q", 0.001, 0.06, 0.055])
    mix(tmp / "raised.wav", (tmp / "snap.wav", 0.8), (tmp / "tick.wav", 0.35))
    finish(tmp / "raised.wav", dest, -4)


def card_lowered(tmp, dest):
    # a softer, lower tap of the card laid back
    synth(tmp / "tap.wav", 0.08, "brownnoise", effects=["bandpass", 900, "1.2q", "fade", "q", 0.002, 0.08, 0.07])
    synth(tmp / "thud.wav", 0.08, "sine", 420, effects=["fade", "q", 0.001, 0.08, 0.075])
    mix(tmp / "lowered.wav", (tmp / "tap.wav", 0.8), (tmp / "thud.wav", 0.4))
    finish(tmp / "lowered.wav", dest, -6)


def chime(tmp, name, notes, step, tail, dest, gain):
    """Notes struck one after another, each ringing on under the next."""
    parts = []
    for i, note in enumerate(notes):
        length = step * (len(notes) - i) + tail
        part = tmp / f"{name}{i}.wav"
        synth(part, length, "sine", note, "sine", note + "+1200",
              effects=["vol", 0.5, "fade", "q", 0.004, length, tail * 0.9, "pad", step * i])
        parts.append((part, 1.0))
    mix(tmp / f"{name}.wav", *parts)
    finish(tmp / f"{name}.wav", dest, gain)


def hint(tmp, dest):
    chime(tmp, "hint", ["E6", "B6"], 0.09, 0.25, dest, -6)


def pass_turn(tmp, dest):
    # two soft falling notes
    parts = []
    for i, note in enumerate(["A4", "E4"]):
        part = tmp / f"pass{i}.wav"
        synth(part, 0.18, "triangle", note, effects=["lowpass", 2000, "fade", "q", 0.01, 0.18, 0.12, "pad", 0.11 * i])
        parts.append((part, 1.0))
    mix(tmp / "pass.wav", *parts)
    finish(tmp / "pass.wav", dest, -6)


def settlement(tmp, dest):
    # a bright rising arpeggio over a held chord
    chime(tmp, "arp", ["C5", "E5", "G5", "C6"], 0.12, 0.8, tmp / "arp_n.wav", -3)
    synth(tmp / "chord.wav", 1.16, "sine", "C4", "sine", "G4", "sine", "E5",
          effects=["vol", 0.3, "fade", "q", 0.05, 1.16, 0.6])
    mix(tmp / "settle.wav", (tmp / "arp_n.wav", 0.8), (tmp / "chord.wav", 0.5))
    finish(tmp / "settle.wav", dest, -4)


def deal(tmp, dest):
    # a riffle: a quick run of card snaps, fast at first and slowing down
    clicks = []
    t = 0.0
    for i in range(14):
        part = tmp / f"riffle{i}.wav"
        synth(part, 0.03, "pinknoise", effects=["highpass", 1500 + 150 * (i % 4), "fade", "q", 0.001, 0.03, 0.025,
                                                "vol", 0.6 + 0.3 * ((i * 7) % 5) / 4, "pad", round(t, 4)])
        clicks.append((part, 1.0))
        t += 0.022 + 0.0025 * i
    mix(tmp / "riffle.wav", *clicks)
    finish(tmp / "riffle.wav", dest, -5)


def turn_alert(tmp, dest):
    # a short double beep, played once a second in the last seconds of the own turn
    synth(tmp / "b1.wav", 0.07, "square", 1320, effects=["lowpass", 4000, "fade", "q", 0.003, 0.07, 0.02])
    synth(tmp / "b2.wav", 0.07, "square", 1320, effects=["lowpass", 4000, "fade", "q", 0.003, 0.07, 0.02, "pad", 0.1])
    mix(tmp / "alert.wav", (tmp / "b1.wav", 1.0), (tmp / "b2.wav", 1.0))
    finish(tmp / "alert.wav", dest, -8)


# ----------------------------------------------------------------------------- background loop

BEAT = 0.4
# Four phrases of eight beats in G major pentatonic; "-" holds the note before.
MELODY = [
    "G4 A4 B4 D5 B4 A4 G4 -",
    "E4 G4 A4 B4 A4 G4 E4 -",
    "D4 E4 G4 A4 B4 D5 E5 D5",
    "B4 A4 G4 A4 B4 A4 G4 -",
]
CHORDS = [("G3", "B3", "D4"), ("E3", "G3", "B3"), ("C3", "G3", "E4"), ("D3", "A3", "F#4")]


def background_loop(tmp, dest):
    notes = []
    t = 0.0
    for phrase in MELODY:
        words = phrase.split()
        for i, word in enumerate(words):
            if word != "-":
                held = 1
                while i + held < len(words) and words[i + held] == "-":
                    held += 1
                length = BEAT * held + 0.3
                part = tmp / f"n{len(notes)}.wav"
                synth(part, length, "pluck", word, effects=["vol", 0.7, "fade", "q", 0.005, length, 0.3, "pad", round(t, 3)])
                notes.append((part, 1.0))
            t += BEAT
    total = round(t, 3)
    mix(tmp / "melody.wav", *notes)
    pads = []
    bar = BEAT * 8
    for i, chord in enumerate(CHORDS):
        part = tmp / f"pad{i}.wav"
        synth(part, bar, *[x for note in chord for x in ("sine", note)],
              effects=["vol", 0.25, "tremolo", 5, 20, "fade", "t", 0.4, bar, 0.6, "pad", round(bar * i, 3)])
        pads.append((part, 1.0))
    mix(tmp / "pads.wav", *pads)
    mix(tmp / "song.wav", (tmp / "melody.wav", 0.9), (tmp / "pads.wav", 0.6))
    # exactly the length of the tune, with the last note's tail and the edges faded, so the loop
    # joins without a click
    finish(tmp / "song.wav", dest, -6, extra=["trim", 0, total, "fade", "t", 0.01, total, 0.08])


# ----------------------------------------------------------------------------- voices


def voice_file(gender, set_code, number):
    return f"v{VOICE_GROUP}{set_code}{gender}{GENDERS[gender]}{VOICE_LETTER}{number}.wav"


def voices(tmp, folder):
    for gender, sets in VOICES.items():
        for set_code, (variant, pitch, speed) in zip(VOICE_SETS, sets):
            for number, words in PHRASES.items():
                raw = tmp / "raw.wav"
                run(["espeak-ng", "-v", f"{VOICE}+{variant}", "-p", str(pitch), "-s", str(speed), "-w", str(raw), words])
                finish(raw, folder / voice_file(gender, set_code, number), -3,
                       extra=["rate", RATE, "silence", 1, 0.02, "0.5%", "reverse", "silence", 1, 0.02, "0.5%",
                              "reverse", "pad", 0.03, 0.05])


# ----------------------------------------------------------------------------- main

EFFECTS = {
    "pk/sys020.wav": card_raised,
    "pk/sys030.wav": card_lowered,
    "pk/sys080.wav": pass_turn,
    "pk/sys110.wav": hint,
    "pk/sys150.wav": settlement,
    "voices/sys010.wav": deal,
    "music/tishi.wav": turn_alert,
    "music/majiang.wav": background_loop,
}


def main():
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed: apt-get install -y sox espeak-ng")
    if COMMON.exists():
        shutil.rmtree(COMMON)
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        for rel, make in EFFECTS.items():
            make(tmp, COMMON / rel)
        voices(tmp, COMMON / "morvane")
    files = sorted(p for p in COMMON.rglob("*.wav"))
    size = sum(p.stat().st_size for p in files)
    print(f"{len(files)} sound files, {size // 1024} KiB, under {COMMON.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
