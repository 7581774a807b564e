// The changes are found row by row, top to bottom. In a row each changed
// cell is drawn; between two changed cells the cursor either moves or
// draws the unchanged cells again, whichever is shorter; and where the rest
// of the row is blank in one colour, erasing to the end of the line may
// take the place of drawing its changed blanks. Two blanks of one
// background look the same whatever their foreground, so they count as
// unchanged.
//
// Control glyphs (ScreenModel::QuietAt) make a row two rows: one kind of
// terminal draws them, the other draws nothing and so draws the glyphs
// after them one column further left. Such a row is drawn in runs as the
// door drew it, each from an absolute position, so that both kinds end as
// the door's bytes leave them. Whatever the rows come to is checked at the
// end: the changes, fed to a copy of the caller's screen, must give the new
// picture for both kinds of terminal, with nothing left unsure.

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
  // the cursor is not known, after a glyph in column 80 and after control
  // glyphs.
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
  if (fg != 7) fromReset += {';', '3', AnsiDigitOfPc(fg)};
  if (bg != 0) fromReset += {';', '4', AnsiDigitOfPc(bg)};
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
    if (fg != (now & 0x07)) add(std::string{'3', AnsiDigitOfPc(fg)});
    if (bg != ((now >> 4) & 0x07)) add(std::string{'4', AnsiDigitOfPc(bg)});
    if (steps.size() < best.size()) best = steps;
  }
  return "\x1b[" + best + "m";
}

// The colours for drawing `cell` and their SGR: a blank shows its
// background only, so the foreground may stay as it is where that is
// shorter.
void SetColours(Terminal& terminal, std::string& out, Cell cell) {
  uint8_t attr = cell.attr;
  std::string rendition = Rendition(terminal, attr);
  if (IsBlank(cell) && terminal.attrKnown) {
    const uint8_t keepForeground = (terminal.attr & 0x0F) | (cell.attr & BACKGROUND);
    const std::string kept = Rendition(terminal, keepForeground);
    if (kept.size() < rendition.size()) {
      attr = keepForeground;
      rendition = kept;
    }
  }
  out += rendition;
  terminal.attr = attr;
  terminal.attrKnown = true;
}

// Draws the glyph at the terminal's cursor, which is at (row, col).
void PutAtCursor(Terminal& terminal, std::string& out, int row, int col, Cell cell,
                 GlyphKind kind) {
  SetColours(terminal, out, cell);
  out += static_cast<char>(cell.ch);
  terminal.row = row;
  terminal.col = col + 1;
  // From column 80, and after a control glyph, the terminals differ: only
  // an absolute position follows.
  terminal.placeKnown = col < SCREEN_COLS && kind == GlyphKind::Glyph;
}

// The caller's terminal as the changes so far leave it, from the model of
// it that every change is fed to.
Terminal TerminalOf(const ScreenModel& screen) {
  const Certainty sure = screen.Certain();
  return {.row = screen.CursorRow(),
          .col = screen.CursorCol(),
          .placeKnown = sure.cursor && !screen.WrapPending(),
          .attr = screen.Attribute(),
          .attrKnown = sure.colours};
}

// Which of the new picture's two rows a row is drawn to: the one both kinds
// of terminal show where no control glyph is, else the one of a terminal
// without control glyphs.
enum class View { Both, Quiet };

// A stretch of a row drawn in one go from an absolute position, as the
// door drew it: [from, to).
struct Run {
  int from;
  int to;
};

class ChangeWriter {
 public:
  ChangeWriter(const ScreenModel& shown, const ScreenModel& wanted)
      : now_(shown), wanted_(wanted) {}

  bool WriteRows() {
    for (int row = 1; row <= LAST_ROW; ++row) {
      if (!(Mixed(row) ? WriteMixedRow(row) : WriteRow(row, View::Both))) return false;
    }
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      if (!Done(SCREEN_ROWS, col)) return false;
    }
    return true;
  }

  // The cursor and colours where the new picture has them. A cursor
  // waiting in column 80 got there by a glyph, so the glyph is drawn again.
  bool WriteEnd() {
    const int row = wanted_.CursorRow();
    if (wanted_.WrapPending()) {
      if (row >= LAST_ROW) return false;
      const bool waitingThere =
          now_.WrapPending() && now_.CursorRow() == row && now_.Certain().cursor;
      if (!waitingThere) Draw(row, SCREEN_COLS, wanted_.At(row, SCREEN_COLS));
    } else {
      Emit(Move(TerminalOf(now_), row, wanted_.CursorCol()));
    }
    Emit(Rendition(TerminalOf(now_), wanted_.Attribute()));
    return true;
  }

  // Whether the changes give the new picture on both kinds of terminal,
  // with cursor and colours known.
  bool GiveTheNewPicture() const {
    const Certainty sure = now_.Certain();
    if (!sure.cells || !sure.cursor || !sure.colours || now_.MidSequence()) return false;
    if (now_.CursorRow() != wanted_.CursorRow() || now_.CursorCol() != wanted_.CursorCol() ||
        now_.WrapPending() != wanted_.WrapPending() || now_.Attribute() != wanted_.Attribute()) {
      return false;
    }
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int col = 1; col <= SCREEN_COLS; ++col) {
        if (!Done(row, col)) return false;
      }
    }
    return true;
  }

  std::string& Bytes() { return bytes_; }

 private:
  void Emit(const std::string& piece) {
    now_.Feed(piece);
    bytes_ += piece;
  }

  void Draw(int row, int col, Cell cell) {
    Terminal terminal = TerminalOf(now_);
    std::string piece = Move(terminal, row, col);
    Put(terminal, piece, row, col, cell);
    Emit(piece);
  }

  void Put(Terminal& terminal, std::string& out, int row, int col, Cell cell) const {
    PutAtCursor(terminal, out, row, col, cell, wanted_.KindOf(cell.ch));
  }

  bool IsGlyph(Cell cell) const { return wanted_.KindOf(cell.ch) == GlyphKind::Glyph; }
  // A control glyph, which some terminals draw and others do not.
  bool MaybeDrawn(Cell cell) const { return wanted_.KindOf(cell.ch) == GlyphKind::ControlGlyph; }

  Cell Target(View view, int row, int col) const {
    return view == View::Both ? wanted_.At(row, col) : wanted_.QuietAt(row, col);
  }

  bool QuietDone(int row, int col) const {
    return LooksSame(now_.QuietAt(row, col), wanted_.QuietAt(row, col));
  }

  bool Done(int row, int col) const {
    return LooksSame(now_.At(row, col), wanted_.At(row, col)) && QuietDone(row, col);
  }

  // Both kinds of terminal show the same there.
  static bool Plain(const ScreenModel& screen, int row, int col) {
    return screen.At(row, col) == screen.QuietAt(row, col);
  }

  bool Mixed(int row) const {
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      if (!Plain(now_, row, col) || !Plain(wanted_, row, col)) return true;
    }
    return false;
  }

  // Draws the changed cells of one row of the new picture to both kinds of
  // terminal alike, as glyphs and erasing.
  bool WriteRow(int row, View view) {
    std::vector<int> changed;
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      if (view == View::Both ? Done(row, col) : QuietDone(row, col)) continue;
      if (!IsGlyph(Target(view, row, col))) return false;
      changed.push_back(col);
    }
    if (changed.empty()) return true;

    const uint8_t background = Target(view, row, SCREEN_COLS).attr & BACKGROUND;
    int blanksFrom = SCREEN_COLS + 1;
    while (blanksFrom > 1 && Erasable(Target(view, row, blanksFrom - 1), background)) {
      --blanksFrom;
    }
    std::vector<int> drawn;
    int eraseFrom = 0;
    for (int col : changed) {
      if (col < blanksFrom) {
        drawn.push_back(col);
      } else if (eraseFrom == 0) {
        eraseFrom = col;
      }
    }

    const Terminal start = TerminalOf(now_);
    Terminal drawing = start;
    std::string drawAll;
    const bool lastCellDrawn = row == LAST_ROW && changed.back() == SCREEN_COLS;
    if (!lastCellDrawn) DrawCells(drawing, drawAll, view, row, changed);
    if (eraseFrom != 0) {
      Terminal erasing = start;
      std::string drawAndErase;
      DrawCells(erasing, drawAndErase, view, row, drawn);
      EraseToEnd(erasing, drawAndErase, row, eraseFrom, Target(view, row, eraseFrom), background);
      if (lastCellDrawn || drawAndErase.size() < drawAll.size()) {
        Emit(drawAndErase);
        return true;
      }
    }
    if (lastCellDrawn) return false;
    Emit(drawAll);
    return true;
  }

  // Draws the cells of one row, each reached by moving the cursor or by
  // drawing the unchanged cells before it again.
  void DrawCells(Terminal& terminal, std::string& out, View view, int row,
                 const std::vector<int>& cols) const {
    for (int col : cols) {
      const int gap = col - terminal.col;
      if (terminal.placeKnown && terminal.row == row && gap > 0 && gap <= LONGEST_MOVE) {
        Terminal across = terminal;
        std::string drawn;
        for (int between = terminal.col; between < col; ++between) {
          Put(across, drawn, row, between, Target(view, row, between));
        }
        if (drawn.size() < Move(terminal, row, col).size()) {
          terminal = across;
          out += drawn;
        }
      }
      out += Move(terminal, row, col);
      Put(terminal, out, row, col, Target(view, row, col));
    }
  }

  static void EraseToEnd(Terminal& terminal, std::string& out, int row, int col, Cell blank,
                         uint8_t background) {
    out += Move(terminal, row, col);
    blank.attr = (blank.attr & 0x0F) | background;
    SetColours(terminal, out, blank);
    out += "\x1b[K";
    terminal.row = row;
    terminal.col = col;
    terminal.placeKnown = true;
  }

  // A row with control glyphs, in two steps. First the row of a terminal
  // without control glyphs is drawn, as glyphs both kinds draw alike. Then
  // every run of the new row that is not yet right on both kinds is drawn
  // again from its start, control glyphs included: a terminal without them
  // draws the run's other glyphs further left, over cells that already
  // hold them.
  bool WriteMixedRow(int row) {
    if (!WriteRow(row, View::Quiet)) return false;
    std::vector<Run> runs;
    if (!FindRuns(row, runs)) return false;
    for (const Run& run : runs) {
      const int to = RunEnd(row, run);
      if (to == run.from) continue;
      if (row == LAST_ROW && to > SCREEN_COLS) return false;
      Terminal terminal = TerminalOf(now_);
      std::string piece = Move(terminal, row, run.from);
      for (int col = run.from; col < to; ++col) {
        Put(terminal, piece, row, col, wanted_.At(row, col));
      }
      Emit(piece);
    }
    return true;
  }

  // Where drawing the run again may stop: after its last cell that is not
  // right yet on both kinds of terminal (the run's start when it is all
  // right). Glyphs past it only draw again what both already show.
  int RunEnd(int row, const Run& run) const {
    int lag = 0;
    int end = run.from;
    for (int col = run.from; col < run.to; ++col) {
      const bool control = MaybeDrawn(wanted_.At(row, col));
      if (control) ++lag;
      const bool right = LooksSame(now_.At(row, col), wanted_.At(row, col)) &&
                         (control || QuietDone(row, col - lag));
      if (!right) end = col + 1;
    }
    return end;
  }

  // The new row as runs: a glyph both kinds show alike is a run of its
  // own; a run with control glyphs goes on while a terminal without them
  // would draw each glyph where the new row has it.
  bool FindRuns(int row, std::vector<Run>& runs) const {
    int col = 1;
    while (col <= SCREEN_COLS) {
      if (!MaybeDrawn(wanted_.At(row, col))) {
        if (!Plain(wanted_, row, col)) return false;
        runs.push_back({col, col + 1});
        ++col;
        continue;
      }
      const int from = col;
      int lag = 0;
      while (col <= SCREEN_COLS) {
        const Cell cell = wanted_.At(row, col);
        if (MaybeDrawn(cell)) {
          // Control glyphs after glyphs: the run goes on where the glyphs
          // after them fit the longer lag, else a new run starts here.
          if (lag > 0 && !MaybeDrawn(wanted_.At(row, col - 1)) &&
              !FitsAfterControlGlyphs(row, col, lag)) {
            break;
          }
          ++lag;
        } else if (!Fits(row, col, lag)) {
          break;
        }
        ++col;
      }
      runs.push_back({from, col});
    }
    return true;
  }

  // A terminal without control glyphs, `lag` columns behind, draws the
  // glyph of `col` where the new row has it.
  bool Fits(int row, int col, int lag) const {
    const Cell cell = wanted_.At(row, col);
    return lag > 0 && IsGlyph(cell) && LooksSame(wanted_.QuietAt(row, col - lag), cell);
  }

  // The first glyph after the control glyphs from `col` on fits when the
  // run's lag so far goes on.
  bool FitsAfterControlGlyphs(int row, int col, int lag) const {
    while (col <= SCREEN_COLS && MaybeDrawn(wanted_.At(row, col))) {
      ++col;
      ++lag;
    }
    return col > SCREEN_COLS || Fits(row, col, lag);
  }

  ScreenModel now_;
  const ScreenModel& wanted_;
  std::string bytes_;
};

}  // namespace

std::string ColourSequence(const ScreenModel& from, uint8_t attr) {
  return Rendition(TerminalOf(from), attr);
}

std::optional<std::string> ScreenChanges(const ScreenModel& shown, const ScreenModel& wanted) {
  const Certainty sure = wanted.Certain();
  if (!shown.Certain().cells || !sure.cells || !sure.cursor || !sure.colours) return std::nullopt;
  ChangeWriter writer(shown, wanted);
  if (!writer.WriteRows() || !writer.WriteEnd() || !writer.GiveTheNewPicture()) {
    return std::nullopt;
  }
  return std::move(writer.Bytes());
}

}  // namespace vyndar
