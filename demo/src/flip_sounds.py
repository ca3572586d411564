# The flip tiles' sound (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/flip_sounds.py
import math

from wavfile import RATE, wav

# "knock_2": two soft knocks on wood.
knock = []
for start in (0, 3300):
    knock.extend([0.0] * (start - len(knock)))
    knock.extend(0.5 * math.exp(-i / 500) * math.sin(2 * math.pi * (180 + 40 * math.exp(-i / 300)) * i / RATE)
                 for i in range(3000))
wav("knock_2", knock)
