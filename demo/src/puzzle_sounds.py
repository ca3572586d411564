# The eyes and faces puzzles' own sound (16-bit mono 22050 Hz WAV), written
# into demo/game_pack/sounds:  python3 demo/src/puzzle_sounds.py
# (their click, "shelk", is the door's: demo/src/minigame_sounds.py).
import math

from wavfile import RATE, wav

# "stay_1": a piece sliding on baize and settling with a soft wooden knock.
seed, slide = 4242, []
for i in range(7000):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    noise = seed / 0x7FFFFFFF * 2 - 1
    swell = math.sin(math.pi * min(i, 5500) / 5500)
    slide.append(0.12 * swell * noise)
for i in range(4000):
    slide.append(0.4 * math.exp(-i / 700) * math.sin(2 * math.pi * 220 * i / RATE))
wav("stay_1", slide)
