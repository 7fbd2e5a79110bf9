#!/usr/bin/env python3
"""Writes ClassDrop's program icon: a page with a folded corner and a bold
arrow dropping into it ("drop a Java class here").

Usage: make_icon.py OUT.ico

The .ico holds three classic DIB images, in this order: 32x32 with 2
colours, 32x32 with 16 colours, 16x16 with 16 colours. Each size is drawn
from the same simple shapes with its own pixel layout, so the small image
is crisp rather than scaled down. The output is the same bytes on every run
(nothing depends on time, locale or hashing), so builds stay reproducible.
"""

import struct
import sys

# The standard 16-colour VGA palette, in the order Windows uses for 4-bit
# bitmaps: black, the six dark colours, silver, grey, the six bright ones,
# white. Icon editors and the system's 16-colour mode agree on this order.
VGA_PALETTE = (
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
)
MONO_PALETTE = ((0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF))

# What each part of the drawing is painted with, per palette. None leaves
# the part out (a two-colour icon has no grey for a shadow or a shade).
COLOURS_16 = {
    "outline": 0, "page": 15, "fold": 7, "shadow": 8, "text": 7,
    "arrow": 12, "arrow_edge": 4, "arrow_light": 14,
    "halo": 15, "halo_outside_page": False,
}
# At 16x16 the shaft is three pixels wide: a dark edge and a lit stripe
# would leave no blue in it, so the small arrow is plain blue.
COLOURS_16_SMALL = dict(COLOURS_16, arrow_edge=None, arrow_light=None)
COLOURS_2 = {
    "outline": 0, "page": 1, "fold": 1, "shadow": None, "text": 0,
    "arrow": 0, "arrow_edge": 0, "arrow_light": None,
    "halo": 1, "halo_outside_page": True,
}

# Pixel layouts (x to the right, y downwards, inclusive bounds). The arrow
# starts above the page so that it reads as "into", not as a mark on it, and
# its head sits below the folded corner so the two do not tangle. Widths are
# odd so the arrow has a one-pixel tip on its centre column, and the head's
# flanks are 45-degree steps, which stay clean at these sizes.
LAYOUT_32 = {
    "size": 32,
    "page": (5, 5, 25, 30),          # left, top, right, bottom
    "fold": 6,                       # edge of the folded-down corner
    "shadow": True,
    "text_rows": (23, 26),           # lines of "text" below the arrow
    "text_span": (9, 21),
    "arrow_column": 15,              # centre column of page and arrow
    "arrow_shaft": (3, 0),           # half width, top row
    "arrow_head": (7, 12),           # half width, widest row
}
LAYOUT_16 = {
    "size": 16,
    "page": (2, 3, 12, 15),
    "fold": 3,
    "shadow": False,
    "text_rows": (13,),
    "text_span": (4, 10),
    "arrow_column": 7,
    "arrow_shaft": (1, 0),
    "arrow_head": (3, 8),
}


def new_canvas(size):
    """A size x size grid of palette indices; None is transparent."""
    return [[None] * size for _ in range(size)]


def paint(canvas, pixels, colour):
    if colour is None:
        return
    for x, y in pixels:
        canvas[y][x] = colour


def region(size, inside):
    """All pixels (x, y) of a size x size grid for which inside(x, y) holds."""
    return {(x, y) for y in range(size) for x in range(size) if inside(x, y)}


def edge_of(shape):
    """The pixels of a shape that touch its outside (4-neighbourhood)."""
    return {
        (x, y) for (x, y) in shape
        if any(n not in shape for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
    }


def page_shapes(layout):
    size = layout["size"]
    left, top, right, bottom = layout["page"]
    fold = layout["fold"]
    corner_x = right - fold

    def in_page(x, y):
        # The top-right corner is cut off along the diagonal of the fold.
        return left <= x <= right and top <= y <= bottom and x - corner_x <= y - top

    def in_fold(x, y):
        return corner_x <= x <= right and top <= y <= top + fold and x - corner_x <= y - top

    return region(size, in_page), region(size, in_fold)


def arrow_shape(layout):
    """The shaft runs from its top row down to the head; the head loses one
    pixel on each side per row until only the centre column is left."""
    centre = layout["arrow_column"]
    shaft_half, shaft_top = layout["arrow_shaft"]
    head_half, head_top = layout["arrow_head"]
    shaft = {(x, y) for y in range(shaft_top, head_top)
             for x in range(centre - shaft_half, centre + shaft_half + 1)}
    head = {(x, head_top + row) for row in range(head_half + 1)
            for x in range(centre - head_half + row, centre + head_half - row + 1)}
    return shaft | head, shaft


def ring_around(shape, size):
    """The pixels just outside a shape (8-neighbourhood), within the grid."""
    ring = set()
    for (x, y) in shape:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (x + dx, y + dy)
                if n not in shape and 0 <= n[0] < size and 0 <= n[1] < size:
                    ring.add(n)
    return ring


def draw(layout, colours):
    size = layout["size"]
    canvas = new_canvas(size)
    page, fold = page_shapes(layout)
    arrow, shaft = arrow_shape(layout)

    if layout["shadow"]:
        shadow = {(x + 1, y + 1) for (x, y) in page if x + 1 < size and y + 1 < size}
        paint(canvas, shadow - page, colours["shadow"])
    paint(canvas, page, colours["page"])
    for row in layout["text_rows"]:
        first, last = layout["text_span"]
        paint(canvas, {(x, row) for x in range(first, last + 1)}, colours["text"])
    paint(canvas, edge_of(page), colours["outline"])
    paint(canvas, fold, colours["fold"])
    paint(canvas, edge_of(fold), colours["outline"])

    # A light ring keeps the arrow apart from the page's outline, and on the
    # two-colour image also from a dark desktop behind the icon.
    halo = ring_around(arrow, size)
    if not colours["halo_outside_page"]:
        halo &= page
    paint(canvas, halo, colours["halo"])
    paint(canvas, arrow, colours["arrow"])
    if colours["arrow_light"] is not None:
        # A lit stripe down the shaft gives the arrow some body.
        inner_left = min(x for (x, _) in shaft) + 1
        paint(canvas, {(x, y) for (x, y) in shaft if x == inner_left}, colours["arrow_light"])
    paint(canvas, edge_of(arrow), colours["arrow_edge"])
    return canvas


def row_bytes(bits_per_row):
    """DIB rows are padded to a multiple of 4 bytes."""
    return (bits_per_row + 31) // 32 * 4


def pack_row(values, bpp):
    stride = row_bytes(len(values) * bpp)
    out = bytearray(stride)
    per_byte = 8 // bpp
    for i, value in enumerate(values):
        shift = 8 - bpp * (i % per_byte + 1)
        out[i // per_byte] |= value << shift
    return bytes(out)


def dib_image(canvas, palette, bpp):
    """A classic icon image: BITMAPINFOHEADER (height doubled for the XOR
    bitmap plus the AND mask), palette, XOR bitmap, AND mask; rows bottom-up."""
    size = len(canvas)
    # Transparent pixels are black in the XOR bitmap and set in the AND mask,
    # so the screen shows through unchanged.
    xor_rows = [pack_row([c if c is not None else 0 for c in row], bpp) for row in reversed(canvas)]
    and_rows = [pack_row([1 if c is None else 0 for c in row], 1) for row in reversed(canvas)]
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack(
        "<IiiHHIIiiII",
        40,            # biSize
        size,          # biWidth
        size * 2,      # biHeight: XOR bitmap and AND mask stacked
        1,             # biPlanes
        bpp,           # biBitCount
        0,             # biCompression: BI_RGB
        len(pixels),   # biSizeImage
        0, 0,          # resolution: not used for icons
        0, 0,          # biClrUsed, biClrImportant: the full palette
    )
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + colour_table + pixels


def ico_file(images):
    """images: (size, colour_count, bpp, dib_bytes) in directory order."""
    directory = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, colour_count, bpp, data in images:
        entries += struct.pack(
            "<BBBBHHII",
            size % 256, size % 256,   # 256 would be written as 0
            colour_count % 256,
            0,                        # reserved
            1,                        # planes
            bpp,
            len(data),
            offset,
        )
        offset += len(data)
    return directory + entries + b"".join(data for (_, _, _, data) in images)


# The images in directory order: size, colour count, bits per pixel, drawing.
IMAGES = (
    (32, 2, 1, LAYOUT_32, COLOURS_2, MONO_PALETTE),
    (32, 16, 4, LAYOUT_32, COLOURS_16, VGA_PALETTE),
    (16, 16, 4, LAYOUT_16, COLOURS_16_SMALL, VGA_PALETTE),
)


def build_icon():
    images = []
    for size, colour_count, bpp, layout, colours, palette in IMAGES:
        assert layout["size"] == size and len(palette) == colour_count == 1 << bpp
        images.append((size, colour_count, bpp, dib_image(draw(layout, colours), palette, bpp)))
    return ico_file(images)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icon.py OUT.ico\n")
        return 2
    data = build_icon()
    with open(argv[1], "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
