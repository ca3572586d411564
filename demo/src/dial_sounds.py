# The dial memory puzzle's sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/dial_sounds.py
import math

from wavfile import RATE, wav


def tone(freqs, length, decay, volume=0.4):
    out = []
    for i in range(length):
        t = i / RATE
        out.append(volume * math.exp(-i / decay) * sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs))
    return out


# "shaine_lamp": a lamp lighting, a bright glassy ping.
wav("shaine_lamp", tone([1320, 1980], 9000, 2500))
# "hooter_green_1": a right position, two rising notes.
wav("hooter_green_1", tone([660], 3500, 1500) + tone([880], 6000, 2200))
# "hooter_wrong": a wrong position, a low falling buzz.
buzz = []
for i in range(9000):
    t = i / RATE
    f = 160 - 60 * i / 9000
    buzz.append(0.35 * math.exp(-i / 4000) * (1 if math.sin(2 * math.pi * f * t) > 0 else -1))
wav("hooter_wrong", buzz)
# "powder_1": the dial clicked, a short dry tick.
seed, tick = 99, []
for i in range(1500):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    tick.append(0.5 * math.exp(-i / 180) * (seed / 0x7FFFFFFF * 2 - 1))
wav("powder_1", tick)
