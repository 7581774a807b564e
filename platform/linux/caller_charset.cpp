#include "platform/linux/caller_charset.h"

#include <cstdint>

#include "platform/linux/cp437.h"

namespace vyndar {

namespace {

bool IsTerminalControl(uint8_t byte) {
  switch (byte) {
    case 0x00:  // NUL
    case 0x07:  // BEL
    case 0x08:  // BS
    case 0x09:  // TAB
    case 0x0A:  // LF
    case 0x0C:  // FF
    case 0x0D:  // CR
    case 0x1B:  // ESC
      return true;
    default: return false;
  }
}

// The printable code page 437 look-alike of a glyph among the control
// codes; the byte itself when it has none.
char LookAlike(uint8_t byte) {
  switch (byte) {
    case 0x10: return '>';     // right-pointing triangle
    case 0x11: return '<';     // left-pointing triangle
    case 0x16: return '\xFE';  // black rectangle: the small square
    case 0x18: return '^';     // up arrow
    case 0x7F: return '\xEF';  // house: the arch
    default: return static_cast<char>(byte);
  }
}

}  // namespace

std::string ToCallerCharset(std::string_view bytes, CallerCharset charset) {
  if (charset == CallerCharset::Cp437) return std::string(bytes);
  std::string out;
  out.reserve(charset == CallerCharset::Utf8 ? bytes.size() * 3 : bytes.size());
  for (const char ch : bytes) {
    const auto byte = static_cast<uint8_t>(ch);
    if (IsTerminalControl(byte) || (byte >= 0x20 && byte < 0x7F)) {
      out += ch;
    } else if (charset == CallerCharset::Printable) {
      out += LookAlike(byte);
    } else {
      AppendCp437AsUtf8(out, byte);
    }
  }
  return out;
}

}  // namespace vyndar
