#!/usr/bin/env python3
"""Draws images/icons/10.png, the example's route icon (32 x 32, RGBA): a
dashed road winding from a start dot to a destination pin. Shapes are
sampled 4 x 4 times a pixel for smooth edges; the PNG is written with zlib
alone, so nothing outside Python is needed:

    python3 examples/hmi/routeicon.py examples/hmi/images/icons/10.png
"""
import math
import struct
import sys
import zlib

SIZE = 32
SAMPLES = 4


def bezier(t, p0, p1, p2, p3):
    u = 1 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


# The road: from the start dot (lower left) to under the pin (upper right).
ROAD = [bezier(i / 200, (7, 26), (28, 28), (2, 12), (23, 13)) for i in range(201)]
LENGTHS = [0.0]
for a, b in zip(ROAD, ROAD[1:]):
    LENGTHS.append(LENGTHS[-1] + math.dist(a, b))


def road_at(x, y):
    """Distance to the road and how far along it the nearest point lies."""
    best = (1e9, 0.0)
    for (px, py), along in zip(ROAD, LENGTHS):
        d = math.hypot(x - px, y - py)
        if d < best[0]:
            best = (d, along)
    return best


def in_pin(x, y):
    # A round head over a point: the classic map marker.
    cx, cy, r = 23.5, 8.5, 6.0
    if math.hypot(x - cx, y - cy) <= r:
        return math.hypot(x - cx, y - cy) > 2.4  # the hole in the head
    if cy <= y <= 19.5:
        half = r * (19.5 - y) / (19.5 - cy) * 0.8
        return abs(x - cx) <= half
    return False


def colour_at(x, y):
    if in_pin(x, y):
        return (232, 64, 52, 255)
    if math.hypot(x - 7, y - 26) <= 4.2:
        return (255, 255, 255, 255) if math.hypot(x - 7, y - 26) > 2.6 else (70, 190, 90, 255)
    distance, along = road_at(x, y)
    if distance <= 3.4:
        return (150, 170, 192, 255)  # asphalt
    return None


def centre_line(x, y):
    distance, along = road_at(x, y)
    return distance <= 0.9 and (along % 5.0) < 2.6 and 6 < along < LENGTHS[-1] - 4


def pixel(px, py):
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            c = colour_at(x, y)
            if c is None:
                continue
            if c == (150, 170, 192, 255) and centre_line(x, y):
                c = (255, 255, 255, 255)
            for i in range(3):
                total[i] += c[i] * c[3]
            total[3] += c[3]
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(round(total[i] / total[3]) for i in range(3)) + (round(alpha),)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(sys.argv[1], "wb") as out:
        out.write(png(SIZE, SIZE, rows))
