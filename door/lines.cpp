// DrawLines: a horizontal or vertical line of code page 437 line
// characters. Where it crosses a line already on the local screen it draws
// the junction character, and it can end in T-pieces that join a frame.

#include <algorithm>
#include <vector>

#include "door/door.h"

namespace vyndar {

namespace {

constexpr uint8_t SINGLE_VERTICAL = 179;
constexpr uint8_t DOUBLE_VERTICAL = 186;
constexpr uint8_t SINGLE_HORIZONTAL = 196;
constexpr uint8_t DOUBLE_HORIZONTAL = 205;

struct LineShape {
  uint8_t line;
  uint8_t firstEnd;  // left or top; 0 for none
  uint8_t lastEnd;   // right or bottom
};

LineShape HorizontalShape(int endStyle, int lineStyle) {
  if (endStyle == 0) return {lineStyle == 2 ? DOUBLE_HORIZONTAL : SINGLE_HORIZONTAL, 0, 0};
  if (endStyle == 1 && lineStyle == 2) return {DOUBLE_HORIZONTAL, 198, 181};
  if (endStyle == 2 && lineStyle == 1) return {SINGLE_HORIZONTAL, 199, 182};
  if (endStyle == 2 && lineStyle == 2) return {DOUBLE_HORIZONTAL, 204, 185};
  return {SINGLE_HORIZONTAL, 195, 180};
}

LineShape VerticalShape(int endStyle, int lineStyle) {
  if (endStyle == 0) return {lineStyle == 2 ? DOUBLE_VERTICAL : SINGLE_VERTICAL, 0, 0};
  if (endStyle == 1 && lineStyle == 2) return {DOUBLE_VERTICAL, 210, 208};
  if (endStyle == 2 && lineStyle == 1) return {SINGLE_VERTICAL, 209, 207};
  if (endStyle == 2 && lineStyle == 2) return {DOUBLE_VERTICAL, 203, 202};
  return {SINGLE_VERTICAL, 194, 193};
}

// The character where `drawn` crosses `existing`; `drawn` itself where
// there is nothing to join.
uint8_t Junction(uint8_t drawn, uint8_t existing) {
  const bool drawnHorizontal = drawn == DOUBLE_HORIZONTAL || drawn == SINGLE_HORIZONTAL;
  const bool crosses = drawnHorizontal
                           ? existing == DOUBLE_VERTICAL || existing == SINGLE_VERTICAL
                           : existing == DOUBLE_HORIZONTAL || existing == SINGLE_HORIZONTAL;
  if (!crosses) return drawn;
  const uint8_t horizontal = drawnHorizontal ? drawn : existing;
  const uint8_t vertical = drawnHorizontal ? existing : drawn;
  if (horizontal == DOUBLE_HORIZONTAL) return vertical == DOUBLE_VERTICAL ? 206 : 216;
  return vertical == DOUBLE_VERTICAL ? 215 : 197;
}

// The line's characters, joined with what the screen shows at `cells`.
std::string BuildLine(const LineShape& shape, const std::vector<uint8_t>& cells) {
  std::string line;
  for (uint8_t existing : cells) line += static_cast<char>(Junction(shape.line, existing));
  if (shape.firstEnd != 0 && !line.empty()) {
    line.front() = static_cast<char>(shape.firstEnd);
    line.back() = static_cast<char>(shape.lastEnd);
  }
  return line;
}

}  // namespace

void Door::DrawLines(int row, int col, int length, std::string_view direction, int endStyle,
                     int lineStyle, int fg, int bg) {
  const int16_t savedRow = session.cursorRow;
  const int16_t savedCol = session.cursorCol;
  row = std::clamp(row, 1, 22);
  col = std::clamp(col, 1, 80);
  length = std::max(length, 2);
  const ScreenModel& screen = console_.Screen();
  const bool horizontal = direction == "H" || direction == "h";
  const bool vertical = direction == "V" || direction == "v";

  if (horizontal) {
    length = std::min(length, 80 - col);
    std::vector<uint8_t> cells;
    for (int c = col; c < col + length; ++c) cells.push_back(screen.At(row, c).ch);
    // A line cut to nothing (one starting in column 80) draws nothing.
    const std::string line = BuildLine(HorizontalShape(endStyle, lineStyle), cells);
    if (!line.empty()) Display(line, {.fg = fg, .bg = bg, .row = row, .col = col});
  } else if (vertical) {
    length = std::min(length, 23 - row);
    std::vector<uint8_t> cells;
    for (int r = row; r < row + length; ++r) cells.push_back(screen.At(r, col).ch);
    const std::string line = BuildLine(VerticalShape(endStyle, lineStyle), cells);
    for (std::size_t i = 0; i < line.size(); ++i) {
      Display(std::string(1, line[i]),
              {.fg = fg, .bg = bg, .row = row + static_cast<int>(i), .col = col});
    }
  } else {
    NewLine(1);
    Display("Invalid Direction! Must be H or V string variable.",
            {.fg = 12, .blink = true, .newLine = true, .centre = true});
  }
  Display("", {.fg = 15, .row = savedRow, .col = savedCol});
}

}  // namespace vyndar
