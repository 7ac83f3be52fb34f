#!/usr/bin/env python3
"""Draws Etterglod.jpg, the music card's sample cover: a dusk sky glowing over dark hills, with a
low sun and a faint band of northern light. Run from this folder; it writes a PPM with Python's
standard library and hands it to netpbm's pnmtojpeg."""
import math
import subprocess

SIDE = 512


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def sky(v):
    # Top to horizon: night blue, violet, rose, amber.
    stops = [(0.0, (0.10, 0.09, 0.26)), (0.38, (0.36, 0.20, 0.46)), (0.66, (0.88, 0.42, 0.42)), (0.80, (0.99, 0.70, 0.42))]
    for (v0, c0), (v1, c1) in zip(stops, stops[1:]):
        if v <= v1:
            return mix(c0, c1, (v - v0) / (v1 - v0))
    return stops[-1][1]


def hill(u, base, height, waves):
    return base - height * sum(a * math.sin(u * f + p) for a, f, p in waves)


def pixel(u, v):
    c = sky(min(v, 0.8))
    # The sun sits on the horizon, with its glow.
    d = math.hypot(u - 0.62, (v - 0.74) * 1.1)
    glow = math.exp(-(d * d) / 0.02)
    c = mix(c, (1.0, 0.88, 0.62), 0.75 * glow)
    if d < 0.075:
        c = mix(c, (1.0, 0.95, 0.80), 0.9)
    # A green band of northern light across the upper sky.
    band = math.exp(-((v - 0.22 - 0.05 * math.sin(u * 5.0)) ** 2) / 0.004)
    c = mix(c, (0.45, 0.95, 0.70), 0.28 * band * (0.6 + 0.4 * math.sin(u * 13.0)))
    # Two rows of hills, the nearer one darker.
    if v > hill(u, 0.80, 0.06, [(0.6, 4.0, 0.3), (0.4, 9.0, 1.2)]):
        c = (0.22, 0.13, 0.26)
    if v > hill(u, 0.88, 0.05, [(0.7, 3.0, 2.0), (0.3, 11.0, 0.5)]):
        c = (0.09, 0.06, 0.13)
    return bytes(min(255, max(0, int(round(x * 255)))) for x in c)


def main():
    data = bytearray(b"P6 %d %d 255\n" % (SIDE, SIDE))
    for y in range(SIDE):
        for x in range(SIDE):
            data += pixel(x / (SIDE - 1), y / (SIDE - 1))
    jpeg = subprocess.run(["pnmtojpeg", "--quality=88"], input=bytes(data), capture_output=True, check=True).stdout
    with open("Etterglod.jpg", "wb") as f:
        f.write(jpeg)


if __name__ == "__main__":
    main()
