#pragma once
// Texts from outside the game (a caller's name from the drop file, a
// player of another board, a path for the log) are shown and stored only
// as printable text: a control byte in them would reach a terminal as a
// control sequence.

#include <string>

namespace vyndar {

// The text with every control byte (below 32, and 127) replaced by '?'.
// Bytes above 127 are code page 437 glyphs and stay.
std::string PrintableText(std::string text);

}  // namespace vyndar
