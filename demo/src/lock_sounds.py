# The lock pick's sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/lock_sounds.py
import math

from wavfile import RATE, wav


def ring(freqs, length, decay, volume):
    return [volume * math.exp(-i / decay) * sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            for i in range(length)]


# "metal_click": a spring catching in place, a short bright tick.
wav("metal_click", ring([2400, 3700], 1800, 220, 0.5))

# "metal_rustle": every spring falling back, a rattle of small knocks.
seed, rustle = 777, []
for i in range(9000):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    noise = seed / 0x7FFFFFFF * 2 - 1
    rattle = 0.5 + 0.5 * math.sin(2 * math.pi * 23 * i / RATE)
    rustle.append(0.3 * math.exp(-i / 4000) * rattle * noise)
wav("metal_rustle", rustle)

# "metal_ringing_chain": a spring pushed up, a ringing metallic note.
wav("metal_ringing_chain", ring([880, 1320, 2210], 11000, 2600, 0.45))
