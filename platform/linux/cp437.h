#pragma once
// Code page 437, the PC's character set, as Unicode: the screen model keeps
// the PC's bytes, the sysop's terminal wants UTF-8.

#include <cstdint>
#include <string>

namespace vyndar {

// The Unicode character the PC shows for a byte (NUL shows as a blank).
char32_t Cp437ToUnicode(uint8_t byte);

// Appends the PC's glyph for `byte` to `out`, encoded in UTF-8.
void AppendCp437AsUtf8(std::string& out, uint8_t byte);

}  // namespace vyndar
