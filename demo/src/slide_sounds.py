# The sliding-blocks puzzle's sound (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/slide_sounds.py
import math

from wavfile import RATE, wav

# "stay": a wooden block set down, a short hollow knock.
knock = []
for i in range(5000):
    t = i / RATE
    knock.append(0.5 * math.exp(-i / 500) * (math.sin(2 * math.pi * 180 * t) + 0.4 * math.sin(2 * math.pi * 410 * t)))
wav("stay", knock)
