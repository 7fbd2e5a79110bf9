#!/usr/bin/env python3
"""Converts an uncompressed 24-bit BMP (as the screenshot driver writes it) to a PNG file.

Usage: bmp_to_png.py PICTURE.bmp PICTURE.png
Python's standard library only: the PNG is written with zlib, no image package needed.
"""

import struct
import sys
import zlib


def read_bmp(path):
    with open(path, "rb") as handle:
        data = handle.read()
    if data[:2] != b"BM":
        raise ValueError("%s is not a BMP file" % path)
    (offset,) = struct.unpack_from("<I", data, 10)
    _, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bits != 24 or compression != 0:
        raise ValueError("%s: %d bits per pixel, compression %d; expected 24, none" % (path, bits, compression))
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        # A positive height means the rows are stored bottom-up.
        stored = abs(height) - 1 - y if height > 0 else y
        start = offset + stored * row_size
        bgr = data[start:start + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return width, abs(height), rows


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def write_png(path, width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)   # 8-bit RGB, no interlace
    pixels = b"".join(b"\0" + row for row in rows)                    # filter type 0 on each row
    with open(path, "wb") as handle:
        handle.write(b"\x89PNG\r\n\x1a\n")
        handle.write(png_chunk(b"IHDR", header))
        handle.write(png_chunk(b"IDAT", zlib.compress(pixels, 9)))
        handle.write(png_chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 2:
        print("usage: bmp_to_png.py PICTURE.bmp PICTURE.png", file=sys.stderr)
        return 2
    width, height, rows = read_bmp(argv[0])
    write_png(argv[1], width, height, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
