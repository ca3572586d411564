# The diary's and the global map's sounds (16-bit mono 22050 Hz WAV), written
# into demo/game_pack/sounds:
#   python3 demo/src/diary_sounds.py
import math

from wavfile import RATE, wav


def rustle(seed, length, decay, gain):
    out = []
    for i in range(length):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = seed / 0x7FFFFFFF * 2 - 1
        out.append(gain * noise * math.exp(-i / decay) * min(1.0, i / 200))
    return out


# "book_open": a leather cover lifted with a soft thump, then pages settling.
thump = [0.45 * math.exp(-i / 900) * math.sin(2 * math.pi * 95 * i / RATE) for i in range(3000)]
wav("book_open", [a + b for a, b in zip(thump + [0.0] * 6000, rustle(77, 9000, 3000, 0.25))])
# "paper": a sheet of parchment unfolding.
wav("paper", rustle(1234, 7000, 2200, 0.35))
# "spot_point": a place dropping onto the map: a short bright tick.
wav("spot_point", [0.5 * math.exp(-i / 300) * math.sin(2 * math.pi * 1320 * i / RATE) +
                   0.25 * math.exp(-i / 600) * math.sin(2 * math.pi * 660 * i / RATE) for i in range(3000)])
