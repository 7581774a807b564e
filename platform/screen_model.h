#pragma once
// The sysop's local screen as 80 x 25 cells of a code page 437 character
// and a PC text attribute, fed by an interpreter of the ANSI.SYS subset
// that the programs and ANSI screen files use. Rows and columns are 1-based
// in the interface.
//
// The door also keeps one of the caller's screen. For that use the model
// tells how sure it is that a caller's terminal shows the same
// (Certainty), and counts what it does not show but the terminal must
// still get (bells, queries).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

// The PC's colour number of each ANSI colour digit (ANSI red 1 is PC red
// 4); the table is its own inverse, so it also gives the ANSI digit of a PC
// colour.
inline constexpr uint8_t PC_COLOUR_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The ANSI colour digit of a PC colour's low three bits (PC blue 1 is '4').
constexpr char AnsiDigitOfPc(int pcColour) {
  return static_cast<char>('0' + PC_COLOUR_OF_ANSI[pcColour & 7]);
}

// PC text attribute: foreground bits 0-3, background bits 4-6, blink bit 7.
constexpr uint8_t MakeAttribute(int fg, int bg, bool blink = false) {
  return static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | (blink ? 0x80 : 0));
}

// Bytes below 32 (and 127) that the programs send as code page 437 glyphs
// (arrows, the shield piece, NUL as a blank): ANSI.SYS and the BBS
// terminals draw them, a VT100 and its kin draw nothing and leave the
// cursor. Other control bytes act on some terminal (shift-out, form feed,
// answerback) and are no glyph for sure.
constexpr bool IsControlGlyph(uint8_t ch) {
  return ch <= 0x04 || ch == 0x06 || (ch >= 0x10 && ch <= 0x19) || (ch >= 0x1C && ch <= 0x1F) ||
         ch == 0x7F;
}

// How a byte the interpreter does not act on reaches the screen: a glyph
// every terminal draws, a control glyph some draw and some do not, or a
// control byte some terminal acts on, which is no glyph for sure.
enum class GlyphKind : uint8_t { Glyph, ControlGlyph, Control };

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Whether any ANSI-BBS terminal of 80 columns and 24 or more rows, fed the
// same bytes, is sure to show what the model shows. Terminals differ at the
// edges: whether a glyph in column 80 moves the cursor on at once (ANSI.SYS)
// or at the next glyph (VT100); whether a line feed on row 24 scrolls (24
// rows) or not (25); whether ESC[2J homes the cursor; and in the sequences
// and colours beyond ANSI.SYS's. Bytes whose effect differs lose a part of
// the certainty; cursor positioning gives back the cursor, SGR 0 the
// colours, and a full clear (ESC[2J) with the colours known every cell.
// Control glyphs, drawn by some terminals and not by others, lose nothing:
// the model keeps both pictures (At and QuietAt).
struct Certainty {
  bool cells = true;    // every cell's character and colours, in both pictures
  bool cursor = true;   // the cursor's place
  bool colours = true;  // the colours the next glyph is drawn in
  bool operator==(const Certainty&) const = default;
};

// What the model met since the last TakeNotes that it does not show.
struct FeedNotes {
  int bells = 0;
  // Sequences that change no cell but that the terminal acts on: the
  // cursor position query ESC[6n and its kin, cursor visibility.
  bool terminalSequences = false;
  // A full clear in known colours, after which every cell was known, and
  // the colours of the last one.
  bool fullClear = false;
  uint8_t clearAttribute = 0x07;
  bool operator==(const FeedNotes&) const = default;
};

class ScreenModel {
 public:
  ScreenModel();

  // Interprets bytes at the cursor: printable bytes become glyphs, control
  // bytes and escape sequences move the cursor, colour and erase.
  void Feed(std::string_view bytes);

  // Writes characters straight into the cells from (row, col) on, without
  // moving the cursor or scrolling; used for the status rows and BigText.
  void Put(int row, int col, std::string_view text, uint8_t attr);

  Cell At(int row, int col) const;
  // The cell as a terminal shows it that draws no control glyphs: where
  // one was drawn, what was there before.
  Cell QuietAt(int row, int col) const;
  const std::array<Cell, SCREEN_CELLS>& Cells() const { return cells_; }
  // The characters of one row, trailing blanks kept (80 characters).
  std::string RowText(int row) const;

  void Clear();
  void SetCursor(int row, int col);
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetAttribute(uint8_t attr) { attr_ = attr; }
  uint8_t Attribute() const { return attr_; }
  // Rows top..bottom scroll on a line feed at the bottom row.
  void SetScrollRegion(int top, int bottom);
  int ScrollBottom() const { return scrollBottom_; }

  // A glyph was drawn in column 80 and the cursor waits there: the next
  // glyph goes to the start of the next row.
  bool WrapPending() const { return wrapPending_; }

  GlyphKind KindOf(uint8_t ch) const { return glyphKinds_[ch]; }
  // A byte that the caller's line turns into a glyph every terminal draws
  // (a character translation on the way out).
  void DrawnByEveryTerminal(uint8_t ch) { glyphKinds_[ch] = GlyphKind::Glyph; }

  // The cursor counts as known where both kinds of terminal have it in
  // the same place.
  Certainty Certain() const {
    return {certain_.cells, certain_.cursor && quietCol_ == cursorCol_, certain_.colours};
  }
  // Nothing known for sure: the screen a program finds when it starts.
  void ForgetCertainty() { certain_ = {false, false, false}; }
  // Within an escape sequence that has not ended yet.
  bool MidSequence() const { return state_ != ParseState::Ground; }
  FeedNotes TakeNotes();

  bool operator==(const ScreenModel& other) const { return cells_ == other.cells_; }

 private:
  void FeedByte(uint8_t byte);
  void FeedControl(uint8_t byte);
  void FeedCsiByte(uint8_t byte);
  void FeedGlyph(uint8_t ch);
  // Fills cells [from, to) of both views, counted from 0.
  void Fill(int from, int to, Cell cell);
  void PutGlyph(uint8_t ch);
  void CarriageReturn();
  void MoveCursor(int row, int col);
  void LineFeed();
  void ScrollUp();
  void RunCsi(uint8_t final);
  void SelectGraphicRendition();
  void EraseDisplay(int mode);
  void EraseLine(int mode);
  // What a sequence or byte does to the certainty (screen_certainty.cpp).
  void NoteControl(uint8_t byte);
  void NoteGlyph(uint8_t ch);
  void NoteGlyphDrawn();
  void NoteCsi(uint8_t final);
  void NoteSelectGraphicRendition();
  void NoteFullClear(bool cursorWasHome);
  void LoseCells() { certain_.cells = false; }
  void LoseCursor() { certain_.cursor = false; }
  bool CursorMayDiffer() const { return !certain_.cursor || wrapPending_; }
  // Control glyphs since the cursor was placed have left the two kinds of
  // terminal with their cursors in different columns of the row.
  bool Apart() const { return quietCol_ != cursorCol_; }
  int Parameter(int index, int fallback) const;

  std::array<Cell, SCREEN_CELLS> cells_;
  // What a terminal that draws no control glyphs shows, and its cursor's
  // column, never right of the other's (its row is the same while the
  // cursor is certain).
  std::array<Cell, SCREEN_CELLS> quietCells_;
  int quietCol_ = 1;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = true;
  uint8_t attr_ = 0x07;
  int scrollTop_ = 1;
  int scrollBottom_ = SCREEN_ROWS;
  int savedRow_ = 1;
  int savedCol_ = 1;
  // A glyph in column 80 leaves the cursor there; the next glyph first
  // moves to the next line (so a full 80-column row followed by CR LF does
  // not leave an empty row, as on the caller's terminal).
  bool wrapPending_ = false;

  enum class ParseState { Ground, Escape, Csi };
  ParseState state_ = ParseState::Ground;
  static constexpr int MAX_PARAMETERS = 16;
  static constexpr int MAX_PARAMETER_VALUE = 9999;
  std::array<int, MAX_PARAMETERS> parameters_{};
  int parameterCount_ = 0;
  bool privateMarker_ = false;
  // An intermediate byte, a marker other than '?', or more parameters than
  // kept: the sequence means something the model does not follow.
  bool oddSequence_ = false;

  Certainty certain_;
  FeedNotes notes_;
  std::array<GlyphKind, 256> glyphKinds_;
};

}  // namespace vyndar
