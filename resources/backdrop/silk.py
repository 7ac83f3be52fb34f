#!/usr/bin/env python3
"""Draws Silke.png, the previews' backdrop: a soft field of a few pastel colours with a faint
sheen across it. Run from this folder; it needs only Python's standard library."""
import math
import struct
import zlib

WIDTH, HEIGHT = 1440, 900

# (centre x, centre y, reach, colour) in the unit square; each blob fades as a Gaussian.
BLOBS = [
    (0.12, 0.18, 0.45, (0.62, 0.74, 0.95)),
    (0.78, 0.10, 0.40, (0.93, 0.74, 0.88)),
    (0.55, 0.62, 0.42, (0.98, 0.84, 0.72)),
    (0.05, 0.92, 0.38, (0.70, 0.88, 0.86)),
    (0.95, 0.85, 0.36, (0.78, 0.70, 0.96)),
]
GROUND = (0.90, 0.88, 0.93)


def pixel(u, v):
    r, g, b = GROUND
    total = 1.0
    for cx, cy, reach, (br, bg, bb) in BLOBS:
        d2 = ((u - cx) * 1.6) ** 2 + (v - cy) ** 2
        w = 2.2 * math.exp(-d2 / (reach * reach))
        r += br * w
        g += bg * w
        b += bb * w
        total += w
    r, g, b = r / total, g / total, b / total
    # A diagonal fold of light, like a sheen on cloth.
    sheen = 0.06 * math.sin((u * 2.3 + v * 1.4) * math.pi) ** 8
    return tuple(min(255, int(round((c + sheen) * 255))) for c in (r, g, b))


def main():
    rows = []
    for y in range(HEIGHT):
        v = y / (HEIGHT - 1)
        line = bytearray()
        for x in range(WIDTH):
            line.extend(pixel(x / (WIDTH - 1), v))
        rows.append(line)
    raw = bytearray()
    previous = bytearray(WIDTH * 3)
    for line in rows:
        raw.append(2)
        raw.extend((a - b) & 0xFF for a, b in zip(line, previous))
        previous = line

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open("Silke.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
