"""A text-mode canvas of 23 rows by 79 columns that serialises to a code
page 437 file with ANSI colour, for the game's screen files.

Each screen is drawn into cells (character, foreground, background, blink)
and written row by row with absolute cursor positioning, so a file never
scrolls the caller's screen, never touches rows 24 and 25 (the sysop's
status line) and never writes column 80 (where terminals wrap). The files
do not clear the screen themselves: the programs clear it before they show
one.

Text is written as ordinary Unicode and encoded as code page 437. The few
glyphs that live below code 32 or at 127 are mapped by hand.
"""

ROWS = 23
COLS = 79
ESC = "\x1b"

# The DOS end-of-file mark. The door's file sender never sends a file's
# last byte, so every screen ends with this one.
END_OF_FILE = b"\x1a"

# Glyphs whose code page 437 codes the codec treats as control characters.
LOW_GLYPHS = {"►": 16, "◄": 17, "↑": 24, "⌂": 127}

# PC colour number -> (bold, ANSI colour digit)
ANSI_DIGIT = [0, 4, 2, 6, 1, 5, 3, 7]

FRAME_STYLES = {
    # corners tl, tr, bl, br; horizontal; vertical
    "double": ("╔", "╗", "╚", "╝", "═", "║"),
    "single": ("┌", "┐", "└", "┘", "─", "│"),
    "wide": ("╒", "╕", "╘", "╛", "═", "│"),
    "tall": ("╓", "╖", "╙", "╜", "─", "║"),
}


def encode(text):
    out = bytearray()
    for ch in text:
        if ch in LOW_GLYPHS:
            out.append(LOW_GLYPHS[ch])
        else:
            out += ch.encode("cp437")
    return bytes(out)


class Canvas:
    def __init__(self):
        self.cells = [[(" ", 7, 0, False) for _ in range(COLS)] for _ in range(ROWS)]
        self.cursor = (ROWS, 1)

    def put(self, row, col, text, fg=7, bg=0, blink=False):
        """Writes text at (row, col), 1-based. Raises if it leaves the canvas."""
        if not 1 <= row <= ROWS or col < 1 or col + len(text) - 1 > COLS:
            raise ValueError(f"text leaves the screen at {row},{col}: {text!r}")
        for i, ch in enumerate(text):
            encode(ch)  # fails early on a glyph code page 437 lacks
            self.cells[row - 1][col - 1 + i] = (ch, fg, bg, blink)

    def write(self, row, col, markup, fg=7, bg=0, limit=COLS):
        """Writes text with inline colours: {n} switches to colour n, {n/b}
        to n on background b, {} back to the starting colours. The text must
        end at column `limit` or before. Returns the column after it."""
        if col + len(strip(markup)) - 1 > limit:
            raise ValueError(f"text passes column {limit} at row {row}: {strip(markup)!r}")
        start_fg, start_bg = fg, bg
        i = 0
        while i < len(markup):
            if markup[i] == "{":
                end = markup.index("}", i)
                code = markup[i + 1:end]
                if code == "":
                    fg, bg = start_fg, start_bg
                elif "/" in code:
                    fg, bg = (int(part) for part in code.split("/"))
                else:
                    fg = int(code)
                i = end + 1
                continue
            self.put(row, col, markup[i], fg, bg)
            col += 1
            i += 1
        return col

    def centre(self, row, markup, fg=7, bg=0, left=1, right=COLS):
        width = len(strip(markup))
        col = left + (right - left + 1 - width) // 2
        return self.write(row, col, markup, fg, bg)

    def fill(self, top, left, bottom, right, ch=" ", fg=7, bg=0):
        for row in range(top, bottom + 1):
            self.put(row, left, ch * (right - left + 1), fg, bg)

    def frame(self, top, left, bottom, right, style="double", fg=9, bg=0):
        tl, tr, bl, br, h, v = FRAME_STYLES[style]
        inner = right - left - 1
        self.put(top, left, tl + h * inner + tr, fg, bg)
        for row in range(top + 1, bottom):
            self.put(row, left, v, fg, bg)
            self.put(row, right, v, fg, bg)
        self.put(bottom, left, bl + h * inner + br, fg, bg)

    def rule(self, row, left, right, fg=9, bg=0, joints=("╟", "╢"), ch="─"):
        self.put(row, left, joints[0] + ch * (right - left - 1) + joints[1], fg, bg)

    def label(self, row, left, right, markup, fg=7, bg=0, brackets=("[ ", " ]")):
        """A title set into a frame line, centred between left and right."""
        return self.centre(row, brackets[0] + markup + brackets[1], fg, bg, left, right)

    def end_cursor(self, row, col):
        """Where the cursor rests once the file has been sent."""
        self.cursor = (row, col)

    def to_bytes(self):
        out = bytearray(encode(ESC + "[0m"))
        state = None
        for row in range(ROWS):
            cells = self.cells[row]
            last = COLS
            while last > 0 and cells[last - 1][0] == " " and cells[last - 1][2] == 0:
                last -= 1
            first = 0
            while first < last and cells[first][0] == " " and cells[first][2] == 0:
                first += 1
            if first == last:
                continue
            out += encode(f"{ESC}[{row + 1};{first + 1}H")
            for ch, fg, bg, blink in cells[first:last]:
                # A blank on black looks the same in any foreground colour.
                if ch == " " and bg == 0 and state is not None and state[1] == 0 and not state[2]:
                    out += b" "
                    continue
                if state != (fg, bg, blink):
                    out += encode(sgr(fg, bg, blink))
                    state = (fg, bg, blink)
                out += encode(ch)
        out += encode(f"{ESC}[0m{ESC}[{self.cursor[0]};{self.cursor[1]}H")
        return bytes(out) + END_OF_FILE


def sgr(fg, bg, blink):
    parts = ["0"]
    if fg > 7:
        parts.append("1")
    if blink:
        parts.append("5")
    parts.append(f"3{ANSI_DIGIT[fg & 7]}")
    parts.append(f"4{ANSI_DIGIT[bg & 7]}")
    return f"{ESC}[{';'.join(parts)}m"


def strip(markup):
    out, i = [], 0
    while i < len(markup):
        if markup[i] == "{":
            i = markup.index("}", i) + 1
        else:
            out.append(markup[i])
            i += 1
    return "".join(out)
