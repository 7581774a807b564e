#pragma once
// Code page 437 as a caller's terminal shows it. The programs send cp437
// bytes; the test terminal works in Unicode. This table is the tests' own,
// kept apart from the programs' renderer so that the two check each other.

#include <string>
#include <string_view>

namespace vyndar::e2e {

// Bytes below 128 stay as they are (ASCII and the control bytes a terminal
// acts on); bytes from 128 on become the UTF-8 of their cp437 glyph.
std::string Cp437ToUtf8(std::string_view bytes);

// The UTF-8 form of one Unicode code point.
std::string Utf8(char32_t codePoint);

}  // namespace vyndar::e2e
