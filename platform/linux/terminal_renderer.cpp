/*
 * Turns the difference between the screen model and a remembered copy of the terminal into escape
 * sequences and UTF-8 text. Render maps model rows to terminal rows and passes changed cells to
 * DrawCell, which moves the cursor and switches colours only where the remembered state differs.
 * That state is updated as bytes are appended, so the returned strings must reach the terminal
 * whole and in order, or Invalidate must be called.
 */
#include "platform/linux/terminal_renderer.h"

#include <algorithm>

#include "platform/linux/cp437.h"

namespace vyndar {

namespace {

constexpr int STATUS_ROWS = 2;
constexpr int CALLER_ROWS = SCREEN_ROWS - STATUS_ROWS;

bool TooSmall(int rows, int cols) { return rows < SCREEN_ROWS || cols < SCREEN_COLS; }

}  // namespace

// The leading 0 resets everything, so bold or blink from the previous attribute cannot linger.
std::string SgrForAttribute(uint8_t attr) {
  std::string sgr = "\x1b[0;";
  if (attr & 0x08) sgr += "1;";
  if (attr & 0x80) sgr += "5;";
  sgr += '3';
  sgr += AnsiDigitOfPc(attr);
  sgr += ";4";
  sgr += AnsiDigitOfPc(attr >> 4);
  sgr += 'm';
  return sgr;
}

int TerminalRenderer::TerminalRow(int modelRow) const {
  if (!TooSmall(rows_, cols_)) return modelRow;
  // The status rows first, at the bottom; then the notice; then the rest.
  const int statusShown = std::min(STATUS_ROWS, rows_);
  // With 10 rows, model rows 24 and 25 land on terminal rows 9 and 10; with a single row only
  // model row 24 is shown.
  if (modelRow > CALLER_ROWS) {
    const int statusIndex = modelRow - CALLER_ROWS;  // 1 or 2
    if (statusIndex > statusShown) return 0;
    return rows_ - statusShown + statusIndex;
  }
  // One row goes to the notice: with 10 rows, model rows 1 to 7 land on 2 to 8 and the others give
  // 0.
  const int callerShown = std::clamp(rows_ - STATUS_ROWS - 1, 0, CALLER_ROWS);
  return modelRow <= callerShown ? modelRow + 1 : 0;
}

void TerminalRenderer::MoveTo(std::string& out, int terminalRow, int col) {
  if (terminalRow == cursorRow_ && col == cursorCol_) return;
  out += "\x1b[" + std::to_string(terminalRow) + ";" + std::to_string(col) + "H";
  cursorRow_ = terminalRow;
  cursorCol_ = col;
}

void TerminalRenderer::DrawCell(std::string& out, int terminalRow, int col, Cell cell) {
  MoveTo(out, terminalRow, col);
  if (cell.attr != attr_) {
    out += SgrForAttribute(cell.attr);
    attr_ = cell.attr;
  }
  AppendCp437AsUtf8(out, cell.ch);
  // In the last column the terminal's cursor stays put or wraps, depending
  // on the terminal: its position is not known then.
  if (col == cols_) {
    // No real position is 0, so the next MoveTo is forced to send one.
    cursorRow_ = cursorCol_ = 0;
  } else {
    ++cursorCol_;
  }
}

void TerminalRenderer::DrawSizeNotice(std::string& out) {
  if (rows_ <= STATUS_ROWS) return;
  std::string notice = "Terminal " + std::to_string(cols_) + "x" + std::to_string(rows_) +
                       " is smaller than 80x25: showing what fits";
  notice.resize(std::min<std::size_t>(notice.size(), static_cast<std::size_t>(cols_)));
  MoveTo(out, 1, 1);
  out += "\x1b[0;7m" + notice + "\x1b[0m";
  // Reverse video is not a cell attribute, so the next cell must select its colours afresh.
  attr_ = -1;
  cursorRow_ = cursorCol_ = 0;
}

std::string TerminalRenderer::Render(const ScreenModel& model, int rows, int cols) {
  rows = std::max(rows, 1);
  cols = std::max(cols, 1);
  std::string out;
  const bool redraw = !valid_ || rows != rows_ || cols != cols_;
  if (redraw) {
    rows_ = rows;
    cols_ = cols;
    valid_ = true;
    out += "\x1b[0m\x1b[2J";
    attr_ = -1;
    cursorRow_ = cursorCol_ = 0;
    if (TooSmall(rows_, cols_)) DrawSizeNotice(out);
  }

  const int shownCols = std::min(cols_, SCREEN_COLS);
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const int terminalRow = TerminalRow(row);
    if (terminalRow == 0) continue;
    for (int col = 1; col <= shownCols; ++col) {
      const Cell cell = model.At(row, col);
      Cell& shown = shown_[(row - 1) * SCREEN_COLS + (col - 1)];
      // Cells hidden by a small size keep old entries here, which does no harm: only a size change
      // can reveal them, and that redraws everything.
      if (!redraw && shown == cell) continue;
      DrawCell(out, terminalRow, col, cell);
      shown = cell;
    }
  }

  const int cursorRow = TerminalRow(model.CursorRow());
  const bool showCursor = model.CursorVisible() && cursorRow != 0 && model.CursorCol() <= shownCols;
  // Comes after the cells, since drawing them moves the terminal's cursor.
  if (showCursor) MoveTo(out, cursorRow, model.CursorCol());
  if (redraw || showCursor != cursorShown_) {
    out += showCursor ? "\x1b[?25h" : "\x1b[?25l";
    cursorShown_ = showCursor;
  }
  return out;
}

}  // namespace vyndar
