# The hidden-object search's and the hint button's sounds (16-bit mono
# 22050 Hz WAV), written into demo/game_pack/sounds:
#   python3 demo/src/search_sounds.py
import math, os, struct

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "game_pack", "sounds")


def wav(name, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data)))
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(header + data)


def tone(freq, count, decay, level=0.35):
    return [level * math.exp(-i / decay) * math.sin(2 * math.pi * freq * i / RATE) for i in range(count)]


# A find: two rising chimes. A wrong click: a low buzz. The hint: a soft
# ping; the charge full: three bright notes.
wav("found_item", tone(880, 2200, 700) + tone(1320, 4400, 1200))
wav("missclick", [0.3 * math.exp(-i / 2500) * (1 if math.sin(2 * math.pi * 90 * i / RATE) > 0 else -1)
                  for i in range(6600)])
wav("hint", tone(660, 5500, 1800, 0.3))
wav("hint_ready", tone(1047, 1800, 600) + tone(1319, 1800, 600) + tone(1568, 4400, 1400))
