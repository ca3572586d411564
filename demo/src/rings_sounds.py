# The rings puzzle's sound (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/rings_sounds.py
import math

from wavfile import RATE, wav

# "metal": a ring turning on its pin, a short grind and a clank of a few
# unrelated partials that die away.
seed, clank = 9090, []
for i in range(2500):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    noise = seed / 0x7FFFFFFF * 2 - 1
    clank.append(0.08 * noise * math.sin(math.pi * i / 2500))
for i in range(9000):
    t = i / RATE
    tone = sum(a * math.sin(2 * math.pi * f * t) for f, a in ((523, 0.22), (1307, 0.14), (2211, 0.09), (3170, 0.05)))
    clank.append(tone * math.exp(-i / 1800))
wav("metal", clank)
