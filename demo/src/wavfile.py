# Writes 16-bit mono 22050 Hz WAV files into demo/game_pack/sounds; the demo's
# sound scripts import it.
import os, struct

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "game_pack", "sounds")


def wav(name, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data)))
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(header + data)
