# The hidden-object search's and the hint button's sounds (16-bit mono
# 22050 Hz WAV), written into demo/game_pack/sounds:
#   python3 demo/src/search_sounds.py
import math

from wavfile import RATE, wav


def tone(freq, count, decay, level=0.35):
    return [level * math.exp(-i / decay) * math.sin(2 * math.pi * freq * i / RATE) for i in range(count)]


# A find: two rising chimes. A wrong click: a low buzz. The hint: a soft
# ping; the charge full: three bright notes.
wav("found_item", tone(880, 2200, 700) + tone(1320, 4400, 1200))
wav("missclick", [0.3 * math.exp(-i / 2500) * (1 if math.sin(2 * math.pi * 90 * i / RATE) > 0 else -1)
                  for i in range(6600)])
wav("hint", tone(660, 5500, 1800, 0.3))
wav("hint_ready", tone(1047, 1800, 600) + tone(1319, 1800, 600) + tone(1568, 4400, 1400))
