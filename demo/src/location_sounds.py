# The demo locations' sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:  python3 demo/src/location_sounds.py
import math, os, struct

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "game_pack", "sounds")


def wav(name, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data)))
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(header + data)


# A low hum that loops, a drip, a footstep of shaped noise, a window's rattle.
wav("hum", [0.12 * math.sin(2 * math.pi * 110 * i / RATE) + 0.05 * math.sin(2 * math.pi * 220 * i / RATE)
            for i in range(RATE)])
wav("drip", [0.5 * math.exp(-i / 600) * math.sin(2 * math.pi * (900 + 600 * math.exp(-i / 300)) * i / RATE)
             for i in range(3300)])
seed, noise = 12345, []
for i in range(2600):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    noise.append((seed / 0x7FFFFFFF * 2 - 1) * 0.4 * math.exp(-i / 500))
wav("step", noise)
wav("window", [0.3 * math.exp(-i / 1500) * math.sin(2 * math.pi * (400 + i * 0.1) * i / RATE) for i in range(4400)])
