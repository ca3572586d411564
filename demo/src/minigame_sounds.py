# The minigames' sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:
#   python3 demo/src/minigame_sounds.py
import math

from wavfile import RATE, wav

# "shelk": the short wooden click of a door tile picked up or put down.
wav("shelk", [0.5 * math.exp(-i / 180) * math.sin(2 * math.pi * 1900 * i / RATE) +
              0.3 * math.exp(-i / 400) * math.sin(2 * math.pi * 420 * i / RATE) for i in range(2400)])
