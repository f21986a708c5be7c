#!/usr/bin/env python3
"""Adds 20 and 24 px images to src/win32/res/zapito.ico, made from its 48 px one by averaging
the pixels each smaller pixel covers (colours weighted by their opacity), so the tray and the
version dialog get an image drawn for 125 % and 150 % instead of one Windows shrinks on the fly.
Images already there are kept as they are. Usage: python3 scripts/icon_sizes.py"""
import pathlib
import struct

ICON = pathlib.Path(__file__).resolve().parent.parent / "src/win32/res/zapito.ico"


def read_icon(data):
    count = struct.unpack_from("<HHH", data, 0)[2]
    images = {}
    for i in range(count):
        w, h, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images[w or 256] = data[offset:offset + size]
    return images


def pixels_of(dib):
    """Rows top first of (b, g, r, a) from a 32-bit DIB icon image."""
    header, width, height2, _, bits = struct.unpack_from("<IiiHH", dib, 0)
    assert bits == 32, "only 32-bit images"
    height = height2 // 2
    rows = []
    for y in range(height):
        start = header + (height - 1 - y) * width * 4  # bottom-up
        rows.append([tuple(dib[start + 4 * x:start + 4 * x + 4]) for x in range(width)])
    return rows


def shrink(rows, size):
    source = len(rows)
    scale = source / size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            y0, y1, x0, x1 = y * scale, (y + 1) * scale, x * scale, (x + 1) * scale
            for sy in range(int(y0), min(source, int(-(-y1 // 1)))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(source, int(-(-x1 // 1)))):
                    wx = min(x1, sx + 1) - max(x0, sx)
                    b, g, r, a = rows[sy][sx]
                    weight = wx * wy
                    acc[0] += b * a * weight
                    acc[1] += g * a * weight
                    acc[2] += r * a * weight
                    acc[3] += a * weight
                    area += weight
            alpha = acc[3] / area
            colour = [round(c / acc[3]) if acc[3] else 0 for c in acc[:3]]
            row.append((*colour, round(alpha)))
        out.append(row)
    return out


def dib_of(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes(p) for row in reversed(rows) for p in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def write_icon(images):
    sizes = sorted(images)
    directory = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    body = b""
    for s in sizes:
        dib = images[s]
        directory += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(dib), offset + len(body))
        body += dib
    return directory + body


def main():
    images = read_icon(ICON.read_bytes())
    source = pixels_of(images[48])
    for size in (20, 24):
        images.setdefault(size, dib_of(shrink(source, size)))
    ICON.write_bytes(write_icon(images))
    print("zapito.ico:", ", ".join(f"{s} px" for s in sorted(images)))


if __name__ == "__main__":
    main()
