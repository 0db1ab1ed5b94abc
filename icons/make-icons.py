#!/usr/bin/env python3
"""Draws the Kelvaro window and bundle icons: a rounded blue square with a white
aeroplane flying up and to the right.

Writes, next to this script:
  32x32.png, 128x128.png, 128x128@2x.png (256 px)  - RGBA PNG
  icon.ico - 16, 24, 32, 48, 64 and 256 px, 32-bit (the 256 px image as PNG,
             the others as BGRA bitmaps with an AND mask)

Only the standard library is used, and the output is byte-for-byte repeatable,
so running it again leaves the committed files unchanged.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

TOP = (0x2F, 0x86, 0xF6)      # gradient of the square, top
BOTTOM = (0x12, 0x4A, 0xB0)   # ... and bottom
WHITE = (0xFF, 0xFF, 0xFF)

# The aeroplane seen from above, nose pointing to -y, in units of half the
# icon's width. Each part is a convex polygon, listed clockwise.
FUSELAGE = [(-0.085, -0.62), (0.085, -0.62), (0.085, 0.62), (0.05, 0.74),
            (-0.05, 0.74), (-0.085, 0.62)]
NOSE_CENTRE, NOSE_RADIUS = (0.0, -0.62), 0.085
WING_R = [(0.07, -0.16), (0.74, 0.16), (0.74, 0.28), (0.07, 0.12)]
WING_L = [(-x, y) for (x, y) in reversed(WING_R)]
TAIL_R = [(0.05, 0.48), (0.32, 0.64), (0.32, 0.73), (0.05, 0.66)]
TAIL_L = [(-x, y) for (x, y) in reversed(TAIL_R)]
PARTS = [FUSELAGE, WING_R, WING_L, TAIL_R, TAIL_L]
ANGLE = math.radians(45)       # heading: up and to the right
PLANE_SCALE = 0.78


def inside_convex(poly, x, y):
    sign = 0
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)
        if cross != 0:
            s = 1 if cross > 0 else -1
            if sign == 0:
                sign = s
            elif s != sign:
                return False
    return True


def in_plane(u, v):
    """u, v: point in icon units ([-1, 1] across), y pointing down."""
    # Rotate the point back into the plane's own frame.
    c, s = math.cos(ANGLE), math.sin(ANGLE)
    x = (c * u + s * v) / PLANE_SCALE
    y = (-s * u + c * v) / PLANE_SCALE
    if (x - NOSE_CENTRE[0]) ** 2 + (y - NOSE_CENTRE[1]) ** 2 <= NOSE_RADIUS ** 2:
        return True
    return any(inside_convex(p, x, y) for p in PARTS)


def in_square(u, v, margin, radius):
    half = 1.0 - margin
    ax, ay = abs(u), abs(v)
    if ax > half or ay > half:
        return False
    inner = half - radius
    if ax <= inner or ay <= inner:
        return True
    return (ax - inner) ** 2 + (ay - inner) ** 2 <= radius ** 2


def render(size):
    """RGBA rows (bytes per row) of one icon size, 4x4 supersampled."""
    ss = 4
    margin = 0.0 if size <= 24 else 0.06
    radius = 0.36
    rows = []
    for py in range(size):
        row = bytearray()
        t = py / max(size - 1, 1)
        base = tuple(round(TOP[i] + (BOTTOM[i] - TOP[i]) * t) for i in range(3))
        for px in range(size):
            cover = 0
            white = 0
            for sy in range(ss):
                for sx in range(ss):
                    u = ((px + (sx + 0.5) / ss) / size) * 2 - 1
                    v = ((py + (sy + 0.5) / ss) / size) * 2 - 1
                    if in_square(u, v, margin, radius):
                        cover += 1
                        if in_plane(u, v):
                            white += 1
            n = ss * ss
            alpha = round(255 * cover / n)
            if cover:
                f = white / cover
                rgb = tuple(round(base[i] + (WHITE[i] - base[i]) * f) for i in range(3))
            else:
                rgb = (0, 0, 0)
            row += bytes((*rgb, alpha))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp(size, rows):
    """32-bit DIB as stored in an .ico: bottom-up BGRA, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for r in reversed(rows):
        for i in range(0, len(r), 4):
            red, green, blue, alpha = r[i:i + 4]
            pixels += bytes((blue, green, red, alpha))
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for r in reversed(rows):
        line = bytearray(stride)
        for x in range(size):
            if r[x * 4 + 3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def ico(images):
    """images: list of (size, bytes); a size of 256 is written as 0."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    rendered = {s: render(s) for s in (16, 24, 32, 48, 64, 128, 256)}
    write("32x32.png", png(32, rendered[32]))
    write("128x128.png", png(128, rendered[128]))
    write("128x128@2x.png", png(256, rendered[256]))
    entries = [(s, bmp(s, rendered[s])) for s in (16, 24, 32, 48, 64)]
    entries.append((256, png(256, rendered[256])))
    write("icon.ico", ico(entries))


if __name__ == "__main__":
    main()
