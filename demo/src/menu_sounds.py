# The menus' sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/menu_sounds.py
import math

from wavfile import RATE, wav


# The options' sound slider plays this once it is let go, at the new volume:
# a short wooden knock with a soft bell over it, so the level can be judged.
wav("button", [0.45 * math.exp(-i / 350) * math.sin(2 * math.pi * 420 * i / RATE) +
               0.25 * math.exp(-i / 2200) * math.sin(2 * math.pi * 880 * i / RATE)
               for i in range(6600)])
