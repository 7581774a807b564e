#pragma once
// Shows the screen model on the sysop's terminal: compares the model with
// what the terminal shows and produces the bytes that change the cells
// that differ, code page 437 as UTF-8 and PC attributes as SGR colours.
//
// A terminal smaller than 80 x 25 gets a notice on its top row, the status
// rows 24 and 25 on its bottom rows and as many of rows 1 to 23 as fit in
// between, each cut at the terminal's width: nothing scrolls.

#include <array>
#include <string>
#include <string_view>

#include "platform/screen_model.h"

namespace vyndar {

// What a terminal is sent before the renderer draws on it, and when it is
// handed back. The alternate screen keeps the user's own screen for
// afterwards; with autowrap off the bottom-right cell can be drawn without
// scrolling.
inline constexpr std::string_view TAKE_TERMINAL = "\x1b[?1049h\x1b[?7l";
inline constexpr std::string_view GIVE_TERMINAL_BACK = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

class TerminalRenderer {
 public:
  // The bytes that bring a terminal of `rows` x `cols` from what it shows
  // to the model. Empty when nothing changed.
  std::string Render(const ScreenModel& model, int rows, int cols);
  // What the terminal shows is unknown (new, or handed back after a
  // shell): the next Render draws everything.
  void Invalidate() { valid_ = false; }

 private:
  void DrawCell(std::string& out, int terminalRow, int col, Cell cell);
  void MoveTo(std::string& out, int terminalRow, int col);
  void DrawSizeNotice(std::string& out);
  // The terminal row that shows a model row, 0 when it is not shown.
  int TerminalRow(int modelRow) const;

  std::array<Cell, SCREEN_CELLS> shown_{};
  bool valid_ = false;
  int rows_ = 0;
  int cols_ = 0;
  int attr_ = -1;      // the terminal's colours; -1 when not known
  int cursorRow_ = 0;  // where the terminal's cursor is; 0 when not known
  int cursorCol_ = 0;
  bool cursorShown_ = false;
};

// The SGR sequence that selects a PC attribute: bright foreground as bold,
// bit 7 as blink.
std::string SgrForAttribute(uint8_t attr);

}  // namespace vyndar
