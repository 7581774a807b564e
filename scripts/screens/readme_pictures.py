#!/usr/bin/python3
"""Draws the README's pictures of the game from its own screens: the intro,
the title menu and the bridge, as a caller sees them.

    scripts/screens/readme_pictures.py

It builds and runs screen_capture (tests/e2e/capture), which plays a
caller's way into the game with the real programs on a pseudo-terminal
and reads each screen's cells through libvterm, as the end-to-end tests
do; then draws every cell with the PC's 8 x 16 code page 437 font of
Debian's console-data package, in the PC's sixteen colours, into
docs/pictures/<screen>.png. The PNG files are committed.

Needs the Debian packages console-data and python3-pil (for /usr/bin/python3)
besides the build's.
"""

import gzip
import os
import struct
import subprocess
import sys
import tempfile

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.path.join(SOURCE, "build", "screens")
PICTURES = os.path.join(SOURCE, "docs", "pictures")
FONT = "/usr/share/consolefonts/default8x16.psf.gz"
SCREENS = ["intro", "title", "bridge"]
ROWS, COLS = 24, 80

# The PC's text colours 0..15 (black, blue, green, cyan, red, magenta,
# brown, light grey, then the bright ones), as VGA shows them.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def fail(message):
    sys.exit("readme_pictures: " + message)


def load_font():
    """The PSF1 font's glyphs (rows of bits) and the glyph of each Unicode
    character, from the font's own table."""
    try:
        data = gzip.open(FONT).read()
    except OSError:
        fail(FONT + " is missing: sudo apt-get install console-data")
    if data[:2] != b"\x36\x04" or not data[2] & 0x02:
        fail(FONT + " is no PSF1 font with a Unicode table")
    count = 512 if data[2] & 0x01 else 256
    height = data[3]
    glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
    table = data[4 + count * height:]
    values = struct.unpack("<%dH" % (len(table) // 2), table[: len(table) // 2 * 2])
    glyph_of, index, in_sequence = {}, 0, False
    for value in values:
        if value == 0xFFFF:
            index, in_sequence = index + 1, False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            glyph_of.setdefault(chr(value), index)
    return glyphs, glyph_of, height


def capture(directory):
    subprocess.run(["cmake", "-S", SOURCE, "-B", BUILD, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2),
                    "--target", "screen_capture"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([os.path.join(BUILD, "tests", "screen_capture"), directory], check=True)


def read_cells(path):
    cells = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            fg, bg, glyph = line.rstrip("\n").split("\t", 2)
            cells.append((int(fg), int(bg), glyph or " "))
    if len(cells) != ROWS * COLS:
        fail("%s holds %d cells, not %d" % (path, len(cells), ROWS * COLS))
    return cells


def draw(cells, font, path):
    from PIL import Image

    glyphs, glyph_of, height = font
    image = Image.new("P", (COLS * 8, ROWS * height))
    image.putpalette([part for colour in PALETTE for part in colour])
    pixels = image.load()
    for number, (fg, bg, glyph) in enumerate(cells):
        row, col = divmod(number, COLS)
        fg = fg if 0 <= fg < 16 else 7
        bg = bg if 0 <= bg < 16 else 0
        if glyph not in glyph_of:
            fail("the font has no glyph for %r (row %d, column %d)" % (glyph, row + 1, col + 1))
        bits = glyphs[glyph_of[glyph]]
        for y in range(height):
            for x in range(8):
                lit = bits[y] & (0x80 >> x)
                pixels[col * 8 + x, row * height + y] = fg if lit else bg
    image.save(path, optimize=True)


def main():
    try:
        import PIL  # noqa: F401
    except ImportError:
        fail("python3-pil is missing: sudo apt-get install python3-pil")
    font = load_font()
    os.makedirs(PICTURES, exist_ok=True)
    with tempfile.TemporaryDirectory() as directory:
        capture(directory)
        for screen in SCREENS:
            path = os.path.join(PICTURES, screen + ".png")
            draw(read_cells(os.path.join(directory, screen + ".cells")), font, path)
            print(os.path.relpath(path, SOURCE))


if __name__ == "__main__":
    main()
