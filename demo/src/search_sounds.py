# The hidden-object search's and the hint button's sounds (16-bit mono
# 22050 Hz WAV), written into demo/game_pack/sounds:
#   python3 demo/src/search_sounds.py
import math

from wavfile import RATE, wav


def tone(freq, count, decay, level=0.35):
    return [level * math.exp(-i / decay) * math.sin(2 * math.pi * freq * i / RATE) for i in range(count)]


# A find: two rising chimes. A wrong click: a low buzz. The hint: a soft
# ping; the charge full: a bell-like rising arpeggio that rings on, loud
# enough to be noticed over the music.
wav("found_item", tone(880, 2200, 700) + tone(1320, 4400, 1200))
wav("missclick", [0.3 * math.exp(-i / 2500) * (1 if math.sin(2 * math.pi * 90 * i / RATE) > 0 else -1)
                  for i in range(6600)])
wav("hint", tone(660, 5500, 1800, 0.3))
def bell(freq, count, decay, level):
    return [level * math.exp(-i / decay) * (math.sin(2 * math.pi * freq * i / RATE) +
                                            0.4 * math.sin(2 * math.pi * 2 * freq * i / RATE))
            for i in range(count)]


wav("hint_ready", bell(784, 3300, 1500, 0.4) + bell(1047, 3300, 1500, 0.4) + bell(1319, 3300, 1500, 0.4) +
    bell(1568, 11000, 4000, 0.45))
# A list finished or a puzzle solved: a short rising fanfare the rooms'
# scripts play as the room shows what changed.
wav("solved", bell(523, 2600, 1200, 0.35) + bell(659, 2600, 1200, 0.35) + bell(784, 2600, 1200, 0.35) +
    bell(1047, 13000, 5000, 0.4))
