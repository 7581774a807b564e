/*
 * Converts code page 437 bytes to UTF-8 one byte at a time, with no state between calls: a byte
 * from 128 on picks its code point from a table, which is then encoded in one to four bytes.
 */
#include "tests/e2e/cp437.h"

namespace vyndar::e2e {
namespace {

// The glyphs of bytes 128..255, sixteen to a line.
constexpr std::u32string_view UPPER_HALF =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// Cp437ToUtf8 indexes the table with 0 to 127 unchecked, so a glyph too few must stop the build.
static_assert(UPPER_HALF.size() == 128);

}  // namespace

std::string Utf8(char32_t codePoint) {
  std::string out;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+2554 gives E2 here, then 95 and 94.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    // Where char is signed, bytes from 128 on would be negative and pass the test below as ASCII.
    auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      out += byte;
    } else {
      out += Utf8(UPPER_HALF[value - 0x80]);
    }
  }
  return out;
}

}  // namespace vyndar::e2e
