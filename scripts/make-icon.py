#!/usr/bin/env python3
"""Draws the programs' icon: two overlapping pages with an arrow passing into the front one.

usage: scripts/make-icon.py OUTPUT.ico [MORE.ico...]

Writes a 32 x 32 and a 16 x 16 image, 16 colours each (4 bits per pixel, a bitmap with an
AND mask), in the classic 16-colour palette. Every output gets the same bytes.
"""

import struct
import sys

# The classic 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, NAVY, SILVER, GREY, RED, WHITE = 0, 1, 4, 7, 8, 9, 15


class Canvas:
    """A square of palette indices; None is a transparent pixel."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def shape(self, inside, fill, outline):
        """Fills the pixels for which inside(x, y) holds; those next to the outside are outline."""
        for y in range(self.size):
            for x in range(self.size):
                if not inside(x, y):
                    continue
                edge = any(not inside(x + dx, y + dy)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                self.pixels[y][x] = outline if edge else fill

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.pixels[y][x] = colour


def page(canvas, left, top, right, bottom, fold, paper, lines):
    """A page with its upper right corner folded down, and lines of text."""

    def body(x, y):
        in_box = left <= x <= right and top <= y <= bottom
        cut = x - (right - fold) > y - top
        return in_box and not cut

    def flap(x, y):
        return right - fold <= x <= right and top <= y <= top + fold and \
            x - (right - fold) <= y - top

    canvas.shape(body, paper, BLACK)
    canvas.shape(flap, SILVER, BLACK)
    for y, length in lines:
        canvas.hline(left + 2, left + 1 + length, y, NAVY)


def arrow(canvas, tail, tip, middle, shaft, head, outline):
    """An arrow pointing right along row `middle`, from column `tail` to column `tip`."""
    neck = tip - head

    def inside(x, y):
        if tail <= x < neck:
            return abs(y - middle) <= shaft
        return neck <= x <= tip and abs(y - middle) <= tip - x

    canvas.shape(inside, RED, outline)


def draw_32():
    canvas = Canvas(32)
    page(canvas, 1, 1, 18, 22, 5, SILVER, [(5, 8), (8, 13), (11, 11), (14, 13), (17, 9)])
    page(canvas, 12, 8, 30, 30, 5, WHITE, [(12, 9), (15, 14), (18, 12), (21, 14), (24, 10)])
    arrow(canvas, 0, 17, 26, 1, 5, DARK_RED)
    return canvas


def draw_16():
    canvas = Canvas(16)
    page(canvas, 0, 0, 9, 11, 2, SILVER, [(3, 4), (5, 5), (7, 3)])
    page(canvas, 6, 4, 15, 15, 2, WHITE, [(7, 5), (9, 6), (11, 4)])
    # At this size an outline would swallow the one-pixel shaft.
    arrow(canvas, 0, 9, 13, 0, 2, RED)
    return canvas


def row_bytes(bits_per_row):
    """Bytes of a bitmap row, padded to a multiple of four."""
    return (bits_per_row + 31) // 32 * 4


def image_bytes(canvas):
    """BITMAPINFOHEADER, palette, colour bits and AND mask of one icon image."""
    size = canvas.size
    colour_row = row_bytes(size * 4)
    mask_row = row_bytes(size)
    colours = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        row = canvas.pixels[y]
        packed = bytearray(colour_row)
        bits = bytearray(mask_row)
        for x, index in enumerate(row):
            if index is None:
                bits[x // 8] |= 0x80 >> (x % 8)
                index = BLACK
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colours += packed
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(colours) + bytes(mask)


def icon_file(canvases):
    """An .ico file: directory, then the images in the directory's order."""
    images = [image_bytes(canvas) for canvas in canvases]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", canvas.size, canvas.size, 16, 0, 1, 4,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main(outputs):
    if not outputs:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    data = icon_file([draw_32(), draw_16()])
    for output in outputs:
        with open(output, "wb") as stream:
            stream.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
