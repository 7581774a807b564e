// RepaintScreen: rows 1 to 23 of a screen saved by ScrSave, drawn again on
// both sides. Cells of the same colours go out together as one text; each
// change of colour starts a new one.

#include <string>

#include "door/door.h"

namespace vyndar {

namespace {

struct Colours {
  int fg = 15;
  int bg = 0;
  bool blink = false;
  bool operator==(const Colours&) const = default;
};

Colours ColoursOf(Cell cell) {
  const int attribute = cell.attr;
  return {.fg = attribute & 0x0F, .bg = (attribute >> 4) & 0x07, .blink = (attribute & 0x80) != 0};
}

}  // namespace

void Door::RepaintScreen(const ScreenImage& savedScreen) {
  ClearScreen(0);
  const auto write = [this](const std::string& text, Colours colours) {
    if (!text.empty()) Display(text, {.fg = colours.fg, .bg = colours.bg, .blink = colours.blink});
  };
  Colours previous = ColoursOf(savedScreen[0]);
  for (int row = 1; row <= 23; ++row) {
    std::string run;
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      const Cell cell = savedScreen[(row - 1) * SCREEN_COLS + (col - 1)];
      const char character = static_cast<char>(cell.ch);
      const Colours colours = ColoursOf(cell);
      if (colours == previous) {
        run += character;
      } else {
        write(run, previous);
        write(std::string(1, character), colours);
        run.clear();
      }
      previous = colours;
    }
    write(run, previous);
    if (row < 23) NewLine(1);
  }
}

}  // namespace vyndar
