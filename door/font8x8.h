#pragma once
// The door's own 8 x 8 glyphs for the large letters of BigText: every
// printable ASCII character and DEL.

#include <array>
#include <cstdint>

namespace vyndar {

// Row 0 (top) to row 7 of the glyph, the leftmost dot in the most
// significant bit. A code without a glyph gives eight empty rows.
std::array<uint8_t, 8> GlyphRows(uint8_t code);

}  // namespace vyndar
