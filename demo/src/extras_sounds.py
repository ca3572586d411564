# The extras menu's music (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:
#   python3 demo/src/extras_sounds.py
# "track00menu" is also the main menu's music; each track is a few seconds of
# soft chords so the music page's progress and fade can be seen and heard.
import math

from wavfile import RATE, wav


def chords(seconds, progression, beat):
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        notes = progression[int(t / beat) % len(progression)]
        fade = min(1.0, t / 0.3, (seconds - t) / 0.5)
        out.append(fade * 0.12 * sum(math.sin(2 * math.pi * f * t) for f in notes) / len(notes))
    return out


wav("track00menu", chords(6.0, [(220.0, 277.2, 329.6), (196.0, 246.9, 293.7)], 1.5))
wav("track01ispy", chords(6.0, [(261.6, 329.6, 392.0), (293.7, 370.0, 440.0)], 1.0))
wav("track02ispy", chords(6.0, [(174.6, 220.0, 261.6), (164.8, 207.7, 246.9)], 2.0))
