// BigText: large letters on the local console, each character an 8 x 8
// block of the fill character drawn from the door's glyphs. Only lit dots
// are written; the screen between them stays as it was.

#include "door/door.h"
#include "door/font8x8.h"

namespace vyndar {

namespace {
constexpr char FULL_BLOCK = static_cast<char>(219);
}

void Door::BigText(std::string_view text, std::string_view fill, int row, int col,
                   uint8_t attribute) {
  const std::string dot(1, fill.empty() ? FULL_BLOCK : fill.front());
  ScreenModel& screen = console_.Screen();
  for (std::size_t index = 0; index < text.size(); ++index) {
    const auto glyph = GlyphRows(static_cast<uint8_t>(text[index]));
    const int left = col + 8 * static_cast<int>(index);
    for (int r = 0; r < 8; ++r) {
      for (int bit = 0; bit < 8; ++bit) {
        if (glyph[r] & (0x80 >> bit)) screen.Put(row + r, left + bit, dot, attribute);
      }
    }
  }
}

}  // namespace vyndar
