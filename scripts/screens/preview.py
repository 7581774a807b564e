#!/usr/bin/env python3
"""Shows screen files on a UTF-8 terminal as the caller would see them:
    python3 scripts/screens/preview.py data/vynin101.dat [more files]
Understands what the generator writes: cursor positioning and colours.
Like the door's file sender, it leaves out each file's last byte.
With --plain it prints the characters only, for checking the layout.
"""

import re
import sys

sys.dont_write_bytecode = True

from canvas import LOW_GLYPHS, ROWS

UNICODE_OF_LOW = {code: glyph for glyph, code in LOW_GLYPHS.items()}
SEQUENCE = re.compile(rb"\x1b\[([0-9;]*)([A-Za-z])")


def glyph(byte):
    return UNICODE_OF_LOW.get(byte) or bytes([byte]).decode("cp437")


def render(data, plain):
    data = data[:-1]
    grid = [[(" ", "")] * 80 for _ in range(ROWS + 2)]
    row, col, style = 0, 0, ""
    i = 0
    while i < len(data):
        match = SEQUENCE.match(data, i)
        if match:
            params, final = match.group(1).decode(), match.group(2).decode()
            if final in "Hf":
                parts = (params.split(";") + ["1", "1"])[:2]
                row, col = int(parts[0] or 1) - 1, int(parts[1] or 1) - 1
            elif final == "m":
                style = "" if plain else f"\x1b[{params}m"
            i = match.end()
            continue
        if data[i] == 13:
            col = 0
        elif data[i] == 10:
            row += 1
        else:
            grid[row][col] = (glyph(data[i]), style)
            col += 1
        i += 1
    lines = []
    for cells in grid[:ROWS]:
        text = "".join(style + ch for ch, style in cells)
        lines.append(text.rstrip() + ("" if plain else "\x1b[0m"))
    return "\n".join(lines)


def main():
    plain = "--plain" in sys.argv
    for name in (arg for arg in sys.argv[1:] if arg != "--plain"):
        with open(name, "rb") as screen:
            print(render(screen.read(), plain))


if __name__ == "__main__":
    main()
