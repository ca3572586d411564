# The brick-breaker's sounds (16-bit mono 22050 Hz WAV), written into
# demo/game_pack/sounds:
#   python3 demo/src/arcanoid_sounds.py
import math

from wavfile import RATE, wav


def tone(freq, count, decay, level=0.35):
    return [level * math.exp(-i / decay) * math.sin(2 * math.pi * freq * i / RATE) for i in range(count)]


def sweep(start, end, count, level=0.3):
    out, phase = [], 0.0
    for i in range(count):
        phase += 2 * math.pi * (start + (end - start) * i / count) / RATE
        out.append(level * math.sin(phase) * (1 - i / count))
    return out


def noise(count, decay, level=0.4, seed=7):
    out, x = [], seed
    for i in range(count):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(level * math.exp(-i / decay) * (x / 0x3FFFFFFF - 1))
    return out


def mix(a, b):
    n = max(len(a), len(b))
    return [(a[i] if i < len(a) else 0) + (b[i] if i < len(b) else 0) for i in range(n)]


# Ball on bat or wall; a brick broken; a brick only hit; a flower freed;
# a chain broken; a bonus caught; the timer brick's tick.
wav("udar", tone(520, 1500, 300, 0.4))
wav("kamni", mix(noise(4400, 900), tone(180, 4400, 1200, 0.3)))
wav("second", tone(760, 1800, 350, 0.35))
wav("pearls_new", tone(1175, 2200, 700, 0.3) + tone(1568, 4400, 1300, 0.3))
wav("chains_out", mix(noise(3300, 500, 0.3, 11), tone(2400, 3300, 400, 0.25)))
wav("bonus", tone(784, 1500, 500) + tone(988, 1500, 500) + tone(1319, 3300, 1000))
wav("sekundomer_on_off", tone(1800, 600, 120, 0.35) + [0.0] * 1500 + tone(1800, 600, 120, 0.35))
# The bat growing or shrinking; the ball taken or given back by a portal;
# a portal breaking; a bomb's fuse and its blast.
wav("arcanoid_platform_inc", sweep(300, 900, 6600))
wav("arcanoid_platform_dec", sweep(900, 300, 6600))
wav("arcanoid_ball_disappear", sweep(1200, 200, 5500, 0.25))
wav("arcanoid_ball_appear", sweep(200, 1200, 5500, 0.25))
wav("arcanoid_portal_fade", mix(sweep(600, 100, 8800, 0.25), noise(8800, 3000, 0.15, 3)))
wav("arcanoid_bomb_burn", noise(11000, 20000, 0.15, 5))
wav("arcanoid_bomb_explode", mix(noise(13200, 3500, 0.6, 9), tone(60, 13200, 4000, 0.4)))
