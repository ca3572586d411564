# The demo locations' sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/location_sounds.py
import math

from wavfile import RATE, wav


# A low hum that loops, a drip, a footstep of shaped noise, a window's rattle.
wav("hum", [0.12 * math.sin(2 * math.pi * 110 * i / RATE) + 0.05 * math.sin(2 * math.pi * 220 * i / RATE)
            for i in range(RATE)])
wav("drip", [0.5 * math.exp(-i / 600) * math.sin(2 * math.pi * (900 + 600 * math.exp(-i / 300)) * i / RATE)
             for i in range(3300)])
seed, noise = 12345, []
for i in range(2600):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    noise.append((seed / 0x7FFFFFFF * 2 - 1) * 0.4 * math.exp(-i / 500))
wav("step", noise)
wav("window", [0.3 * math.exp(-i / 1500) * math.sin(2 * math.pi * (400 + i * 0.1) * i / RATE) for i in range(4400)])
