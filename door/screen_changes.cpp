// The changes are found row by row, top to bottom. In a row each changed
// cell is drawn; between two changed cells the cursor either moves or
// draws the unchanged cells again, whichever is shorter; and where the rest
// of the row is blank in one colour, erasing to the end of the line may
// take the place of drawing its changed blanks. Two blanks of one
// background look the same whatever their foreground, so they count as
// unchanged.

#include "door/screen_changes.h"

#include <vector>

namespace vyndar {

namespace {

// The last row every caller's terminal has.
constexpr int LAST_ROW = 24;
constexpr uint8_t BRIGHT = 0x08;
constexpr uint8_t BLINK = 0x80;
// The background and blink bits of an attribute.
constexpr uint8_t BACKGROUND = 0xF0;
// A cursor position is at most this long, so drawing more unchanged cells
// than this is never shorter than moving over them.
constexpr int LONGEST_MOVE = 8;

// The caller's terminal as the changes so far leave it.
struct Terminal {
  int row = 1;
  int col = 1;
  // False where only an absolute position may follow: at the start when
  // the cursor is not known, and after a glyph in column 80.
  bool placeKnown = false;
  uint8_t attr = 0x07;
  bool attrKnown = false;
};

bool IsBlank(Cell cell) { return cell.ch == ' '; }

bool LooksSame(Cell a, Cell b) {
  if (IsBlank(a) && IsBlank(b)) return (a.attr & BACKGROUND) == (b.attr & BACKGROUND);
  return a == b;
}

// ANSI.SYS erases in the whole attribute, a VT100 in the background only:
// a blinking blank is drawn, never erased.
bool Erasable(Cell cell, uint8_t background) {
  return IsBlank(cell) && (cell.attr & BACKGROUND) == background && (background & BLINK) == 0;
}

const std::string& Shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

std::string Sequence(int count, char final) {
  return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
}

std::string CursorPosition(int row, int col) {
  if (col == 1) return row == 1 ? "\x1b[H" : Sequence(row, 'H');
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string Horizontal(int from, int to) {
  if (from == to) return {};
  const std::string direct = to > from ? Sequence(to - from, 'C') : Sequence(from - to, 'D');
  const std::string viaReturn = to == 1 ? "\r" : "\r" + Sequence(to - 1, 'C');
  return Shorter(direct, viaReturn);
}

std::string Move(const Terminal& terminal, int row, int col) {
  if (terminal.placeKnown && terminal.row == row && terminal.col == col) return {};
  std::string best = CursorPosition(row, col);
  if (!terminal.placeKnown) return best;
  if (row == terminal.row) return Shorter(best, Horizontal(terminal.col, col));
  const int rows = row - terminal.row;
  const std::string vertical = rows > 0 ? Sequence(rows, 'B') : Sequence(-rows, 'A');
  best = Shorter(best, vertical + Horizontal(terminal.col, col));
  // CR LF reaches the next row's start whether or not the terminal's LF
  // returns too; the line feeds stay above the last row, so none scrolls.
  if (rows > 0 && rows <= 2 && row <= LAST_ROW) {
    std::string lines;
    for (int i = 0; i < rows; ++i) lines += "\r\n";
    best = Shorter(best, lines + Horizontal(1, col));
  }
  return best;
}

char AnsiDigit(int pcColour) { return static_cast<char>('0' + PC_COLOUR_OF_ANSI[pcColour & 7]); }

// SGR from the terminal's colours to `wanted`: step by step where nothing
// is to be switched off (ANSI.SYS knows no way but SGR 0), else from SGR 0.
std::string Rendition(const Terminal& terminal, uint8_t wanted) {
  if (terminal.attrKnown && terminal.attr == wanted) return {};
  const bool bright = (wanted & BRIGHT) != 0;
  const bool blink = (wanted & BLINK) != 0;
  const int fg = wanted & 0x07;
  const int bg = (wanted >> 4) & 0x07;
  std::string fromReset = "0";
  if (bright) fromReset += ";1";
  if (blink) fromReset += ";5";
  if (fg != 7) fromReset += {';', '3', AnsiDigit(fg)};
  if (bg != 0) fromReset += {';', '4', AnsiDigit(bg)};
  std::string best = fromReset;

  const uint8_t now = terminal.attr;
  const bool onlyAdds = !((now & BRIGHT) != 0 && !bright) && !((now & BLINK) != 0 && !blink);
  if (terminal.attrKnown && onlyAdds) {
    std::string steps;
    const auto add = [&steps](std::string_view parameter) {
      if (!steps.empty()) steps += ';';
      steps += parameter;
    };
    if (bright && (now & BRIGHT) == 0) add("1");
    if (blink && (now & BLINK) == 0) add("5");
    if (fg != (now & 0x07)) add(std::string{'3', AnsiDigit(fg)});
    if (bg != ((now >> 4) & 0x07)) add(std::string{'4', AnsiDigit(bg)});
    if (steps.size() < best.size()) best = steps;
  }
  return "\x1b[" + best + "m";
}

class ChangeWriter {
 public:
  ChangeWriter(const ScreenModel& shown, const ScreenModel& wanted)
      : shown_(shown), wanted_(wanted) {
    terminal_.row = shown.CursorRow();
    terminal_.col = shown.CursorCol();
    terminal_.placeKnown = shown.Certain().cursor && !shown.WrapPending();
    terminal_.attr = shown.Attribute();
    terminal_.attrKnown = shown.Certain().colours;
  }

  bool WriteRows() {
    for (int row = 1; row <= LAST_ROW; ++row) {
      if (!WriteRow(row)) return false;
    }
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      if (!LooksSame(shown_.At(SCREEN_ROWS, col), wanted_.At(SCREEN_ROWS, col))) return false;
    }
    return true;
  }

  // The cursor and colours where the new picture has them. A cursor
  // waiting in column 80 got there by a glyph, so the glyph is drawn again.
  bool WriteEnd() {
    const int row = wanted_.CursorRow();
    if (wanted_.WrapPending()) {
      if (row >= LAST_ROW) return false;
      Draw(terminal_, bytes_, row, SCREEN_COLS, wanted_.At(row, SCREEN_COLS));
    } else {
      bytes_ += Move(terminal_, row, wanted_.CursorCol());
    }
    bytes_ += Rendition(terminal_, wanted_.Attribute());
    return true;
  }

  std::string& Bytes() { return bytes_; }

 private:
  bool WriteRow(int row) {
    std::vector<int> changed;
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      const Cell cell = wanted_.At(row, col);
      if (LooksSame(shown_.At(row, col), cell)) continue;
      if (cell.ch < 0x20 || cell.ch == 0x7F) return false;  // no glyph on every terminal
      changed.push_back(col);
    }
    if (changed.empty()) return true;

    const uint8_t background = wanted_.At(row, SCREEN_COLS).attr & BACKGROUND;
    int blanksFrom = SCREEN_COLS + 1;
    while (blanksFrom > 1 && Erasable(wanted_.At(row, blanksFrom - 1), background)) --blanksFrom;
    std::vector<int> drawn;
    int eraseFrom = 0;
    for (int col : changed) {
      if (col < blanksFrom) {
        drawn.push_back(col);
      } else if (eraseFrom == 0) {
        eraseFrom = col;
      }
    }

    Terminal drawing = terminal_;
    std::string drawAll;
    const bool lastCellDrawn = row == LAST_ROW && changed.back() == SCREEN_COLS;
    if (!lastCellDrawn) DrawCells(drawing, drawAll, row, changed);
    if (eraseFrom != 0) {
      Terminal erasing = terminal_;
      std::string drawAndErase;
      DrawCells(erasing, drawAndErase, row, drawn);
      EraseToEnd(erasing, drawAndErase, row, eraseFrom, background);
      if (lastCellDrawn || drawAndErase.size() < drawAll.size()) {
        terminal_ = erasing;
        bytes_ += drawAndErase;
        return true;
      }
    }
    if (lastCellDrawn) return false;
    terminal_ = drawing;
    bytes_ += drawAll;
    return true;
  }

  // Draws the cells of one row, each reached by moving the cursor or by
  // drawing the unchanged cells before it again.
  void DrawCells(Terminal& terminal, std::string& out, int row, const std::vector<int>& cols) {
    for (int col : cols) {
      const int gap = col - terminal.col;
      if (terminal.placeKnown && terminal.row == row && gap > 0 && gap <= LONGEST_MOVE) {
        Terminal across = terminal;
        std::string drawn;
        for (int between = terminal.col; between < col; ++between) {
          Draw(across, drawn, row, between, wanted_.At(row, between));
        }
        if (drawn.size() < Move(terminal, row, col).size()) {
          terminal = across;
          out += drawn;
        }
      }
      Draw(terminal, out, row, col, wanted_.At(row, col));
    }
  }

  static void Draw(Terminal& terminal, std::string& out, int row, int col, Cell cell) {
    out += Move(terminal, row, col);
    uint8_t attr = cell.attr;
    std::string rendition = Rendition(terminal, attr);
    if (IsBlank(cell) && terminal.attrKnown) {
      // A blank shows its background only: the foreground may stay.
      const uint8_t keepForeground = (terminal.attr & 0x0F) | (cell.attr & BACKGROUND);
      const std::string kept = Rendition(terminal, keepForeground);
      if (kept.size() < rendition.size()) {
        attr = keepForeground;
        rendition = kept;
      }
    }
    out += rendition;
    out += static_cast<char>(cell.ch);
    terminal.row = row;
    terminal.col = col + 1;
    // From column 80 the terminals differ: only an absolute position follows.
    terminal.placeKnown = col < SCREEN_COLS;
    terminal.attr = attr;
    terminal.attrKnown = true;
  }

  void EraseToEnd(Terminal& terminal, std::string& out, int row, int col, uint8_t background) {
    out += Move(terminal, row, col);
    std::string rendition = Rendition(terminal, wanted_.At(row, col).attr);
    uint8_t attr = wanted_.At(row, col).attr;
    if (terminal.attrKnown) {
      const uint8_t keepForeground = (terminal.attr & 0x0F) | background;
      const std::string kept = Rendition(terminal, keepForeground);
      if (kept.size() < rendition.size()) {
        attr = keepForeground;
        rendition = kept;
      }
    }
    out += rendition;
    out += "\x1b[K";
    terminal.row = row;
    terminal.col = col;
    terminal.placeKnown = true;
    terminal.attr = attr;
    terminal.attrKnown = true;
  }

  const ScreenModel& shown_;
  const ScreenModel& wanted_;
  Terminal terminal_;
  std::string bytes_;
};

}  // namespace

std::optional<std::string> ScreenChanges(const ScreenModel& shown, const ScreenModel& wanted) {
  const Certainty& sure = wanted.Certain();
  if (!shown.Certain().cells || !sure.cells || !sure.cursor || !sure.colours) return std::nullopt;
  ChangeWriter writer(shown, wanted);
  if (!writer.WriteRows() || !writer.WriteEnd()) return std::nullopt;
  return std::move(writer.Bytes());
}

}  // namespace vyndar
