# The rotating squares' and the hopping pieces' sounds (16-bit mono 22050 Hz
# WAV), written into demo/game_pack/sounds:
#   python3 demo/src/squares_sounds.py
import math

from wavfile import RATE, wav

# "knock_5": a hollow wooden knock, a piece set down (both puzzles).
wav("knock_5", [0.55 * math.exp(-i / 350) * math.sin(2 * math.pi * 310 * i / RATE) +
                0.25 * math.exp(-i / 120) * math.sin(2 * math.pi * 1250 * i / RATE) for i in range(3300)])

# "richag_off": a lever thrown, a ratchet of clicks ending in a clunk.
lever = []
for i in range(6000):
    click = 0.35 * math.exp(-(i % 1100) / 90) * math.sin(2 * math.pi * 2100 * i / RATE) if i < 4400 else 0.0
    clunk = 0.5 * math.exp(-(i - 4400) / 500) * math.sin(2 * math.pi * 150 * i / RATE) if i >= 4400 else 0.0
    lever.append(click + clunk)
wav("richag_off", lever)
