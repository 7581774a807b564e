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

struct EndPieces {
  uint8_t first;
  uint8_t last;
};

// The T-pieces of a line that joins a frame, by the frame's strokes and
// then the line's: [single frame, double frame][single line, double line].
constexpr EndPieces HORIZONTAL_ENDS[2][2] = {{{195, 180}, {198, 181}}, {{199, 182}, {204, 185}}};
constexpr EndPieces VERTICAL_ENDS[2][2] = {{{194, 193}, {210, 208}}, {{209, 207}, {203, 202}}};

LineShape ShapeOf(LineDirection direction, LineEnds ends, LineStyle style) {
  const bool horizontal = direction == LineDirection::Horizontal;
  const bool doubled = style == LineStyle::Double;
  const uint8_t line = horizontal ? (doubled ? DOUBLE_HORIZONTAL : SINGLE_HORIZONTAL)
                                  : (doubled ? DOUBLE_VERTICAL : SINGLE_VERTICAL);
  if (ends == LineEnds::None) return {line, 0, 0};
  const bool doubleFrame = ends == LineEnds::JoinDoubleFrame;
  const EndPieces& pieces = (horizontal ? HORIZONTAL_ENDS : VERTICAL_ENDS)[doubleFrame][doubled];
  return {line, pieces.first, pieces.last};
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

void Door::DrawLines(int row, int col, int length, LineDirection direction, LineEnds ends,
                     LineStyle style, int fg, int bg) {
  const int16_t savedRow = session.cursorRow;
  const int16_t savedCol = session.cursorCol;
  row = std::clamp(row, 1, 22);
  col = std::clamp(col, 1, 80);
  length = std::max(length, 2);
  const ScreenModel& screen = console_.Screen();
  const LineShape shape = ShapeOf(direction, ends, style);

  if (direction == LineDirection::Horizontal) {
    length = std::min(length, 80 - col);
    std::vector<uint8_t> cells;
    for (int c = col; c < col + length; ++c) cells.push_back(screen.At(row, c).ch);
    // A line cut to nothing (one starting in column 80) draws nothing.
    const std::string line = BuildLine(shape, cells);
    if (!line.empty()) Display(line, {.fg = fg, .bg = bg, .row = row, .col = col});
  } else {
    length = std::min(length, 23 - row);
    std::vector<uint8_t> cells;
    for (int r = row; r < row + length; ++r) cells.push_back(screen.At(r, col).ch);
    const std::string line = BuildLine(shape, cells);
    for (std::size_t i = 0; i < line.size(); ++i) {
      Display(std::string(1, line[i]),
              {.fg = fg, .bg = bg, .row = row + static_cast<int>(i), .col = col});
    }
  }
  Display("", {.fg = 15, .row = savedRow, .col = savedCol});
}

}  // namespace vyndar
