#pragma once
// The sysop's local screen as 80 x 25 cells of a code page 437 character
// and a PC text attribute, fed by an interpreter of the ANSI.SYS subset
// that the programs and ANSI screen files use. Rows and columns are 1-based
// in the interface.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

// PC text attribute: foreground bits 0-3, background bits 4-6, blink bit 7.
constexpr uint8_t MakeAttribute(int fg, int bg, bool blink = false) {
  return static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | (blink ? 0x80 : 0));
}

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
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
  int ScrollTop() const { return scrollTop_; }
  int ScrollBottom() const { return scrollBottom_; }

  bool operator==(const ScreenModel& other) const { return cells_ == other.cells_; }

 private:
  void FeedByte(uint8_t byte);
  void FeedControl(uint8_t byte);
  void FeedCsiByte(uint8_t byte);
  void PutGlyph(uint8_t ch);
  void CarriageReturn();
  void MoveCursor(int row, int col);
  void LineFeed();
  void ScrollUp();
  void RunCsi(uint8_t final);
  void SelectGraphicRendition();
  void EraseDisplay(int mode);
  void EraseLine(int mode);
  Cell& CellAt(int row, int col) { return cells_[(row - 1) * SCREEN_COLS + (col - 1)]; }
  int Parameter(int index, int fallback) const;

  std::array<Cell, SCREEN_CELLS> cells_;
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
};

}  // namespace vyndar
