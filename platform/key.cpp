/*
 * Translates keys to readable names and back. Both directions search the same name tables and
 * keyboard rows, so a name ToString writes for a one-character or extended key is read back by
 * Parse as the same key.
 */
#include "platform/key.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/text.h"

namespace vyndar {

namespace {

// The code is a scan code in the first table below and a character code in the second.
struct Named {
  uint8_t code;
  std::string_view name;
};

// clang-format off
constexpr std::array<Named, 10> EXTENDED_NAMES = {{
    {SCAN_UP, "up"},     {SCAN_DOWN, "down"}, {SCAN_LEFT, "left"}, {SCAN_RIGHT, "right"},
    {SCAN_HOME, "home"}, {SCAN_END, "end"},   {SCAN_PGUP, "pgup"}, {SCAN_PGDN, "pgdn"},
    {SCAN_INS, "ins"},   {SCAN_DEL, "del"},
}};

constexpr std::array<Named, 6> CHARACTER_NAMES = {{
    {27, "esc"}, {13, "ret"}, {8, "backspace"}, {9, "tab"}, {' ', "space"}, {'<', "lt"},
}};
// clang-format on

// The letter rows of the PC keyboard and the scan code of each row's first key.
struct LetterRow {
  std::string_view letters;
  uint8_t firstScanCode;
};
constexpr std::array<LetterRow, 3> LETTER_ROWS = {{
    {"QWERTYUIOP", 0x10},
    {"ASDFGHJKL", 0x1E},
    {"ZXCVBNM", 0x2C},
}};

bool SameName(std::string_view a, std::string_view b) { return LowerCase(a) == LowerCase(b); }

char AltLetter(uint8_t scanCode) {
  for (const LetterRow& row : LETTER_ROWS) {
    // Scan codes run on within a row: 0x2D is 1 past 0x2C, the second letter of ZXCVBNM, so x.
    // 0x1A lies just past the ten letters of the first row and gives 0.
    if (scanCode >= row.firstScanCode && scanCode < row.firstScanCode + row.letters.size()) {
      return LowerAscii(row.letters[scanCode - row.firstScanCode]);
    }
  }
  return 0;
}

std::string Hex(const char* format, unsigned value) {
  // The longest result, such as <scan-0x85>, takes 11 characters and the closing NUL.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "0x" and two hexadecimal digits.
std::optional<Key> ParseHex(std::string_view text, bool extended) {
  if (!text.starts_with("0x")) return std::nullopt;
  const std::string_view digits = text.substr(2);
  if (digits.size() != 2 || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
      !std::isxdigit(static_cast<unsigned char>(digits[1]))) {
    return std::nullopt;
  }
  // Both digits have been checked, so stoi cannot throw and the value is at most 255.
  const auto code = static_cast<uint8_t>(std::stoi(std::string(digits), nullptr, 16));
  return extended ? Key::Extended(code) : Key::Character(static_cast<char>(code));
}

}  // namespace

uint8_t AltScanCode(char letter) {
  const char upper = UpperAscii(letter);
  for (const LetterRow& row : LETTER_ROWS) {
    const std::size_t at = row.letters.find(upper);
    if (upper != 0 && at != std::string_view::npos)
      return static_cast<uint8_t>(row.firstScanCode + at);
  }
  return 0;
}

std::string Key::ToString() const {
  // A lone NUL is one character, not an extended key, and comes out below as <0x00>.
  if (text.size() == 2 && text[0] == '\0') {
    const auto scanCode = static_cast<uint8_t>(text[1]);
    for (const Named& named : EXTENDED_NAMES) {
      if (named.code == scanCode) return "<" + std::string(named.name) + ">";
    }
    if (scanCode >= SCAN_F1 && scanCode <= SCAN_F10)
      return "<F" + std::to_string(scanCode - SCAN_F1 + 1) + ">";
    if (const char letter = AltLetter(scanCode)) return std::string("<a-") + letter + ">";
    return Hex("<scan-0x%02x>", scanCode);
  }
  // An empty or overlong text has no name; Parse refuses this one.
  if (text.size() != 1) return "<?>";
  const auto ch = static_cast<uint8_t>(text[0]);
  // Must come before the control letters: 13 is <ret> here and would otherwise be <c-m>. Parse
  // reads both names as 13.
  for (const Named& named : CHARACTER_NAMES) {
    if (named.code == ch) return "<" + std::string(named.name) + ">";
  }
  if (ch >= 1 && ch <= 26) return std::string("<c-") + static_cast<char>('a' + ch - 1) + ">";
  if (ch < 32 || ch >= 127) return Hex("<0x%02x>", ch);
  return text;
}

std::optional<Key> Key::Parse(std::string_view name) {
  // A bare < would be taken for the start of a name, so that key is written <lt>.
  if (name.size() == 1 && name[0] != '<') return Character(name[0]);
  if (name.size() < 3 || name.front() != '<' || name.back() != '>') return std::nullopt;
  const std::string_view inner = name.substr(1, name.size() - 2);
  for (const Named& named : EXTENDED_NAMES) {
    if (SameName(inner, named.name)) return Extended(named.code);
  }
  for (const Named& named : CHARACTER_NAMES) {
    if (SameName(inner, named.name)) return Character(static_cast<char>(named.code));
  }
  if (inner.size() >= 2 && (inner[0] == 'F' || inner[0] == 'f')) {
    const std::string_view number = inner.substr(1);
    for (int n = 1; n <= 10; ++n) {
      // Compared as text, so <F01> and <F11> match nothing here and end up refused by ParseHex.
      if (number == std::to_string(n)) return Extended(static_cast<uint8_t>(SCAN_F1 + n - 1));
    }
  }
  if (inner.size() == 3 && inner[1] == '-') {
    const char modifier = LowerAscii(inner[0]);
    const char letter = LowerAscii(inner[2]);
    // Alt with a character outside the letter rows, as in <a-1>, falls through and is refused too.
    if (modifier == 'a' && AltScanCode(letter) != 0) return Extended(AltScanCode(letter));
    if (modifier == 'c' && letter >= 'a' && letter <= 'z')
      return Character(static_cast<char>(letter - 'a' + 1));
  }
  // The prefix decides the kind of key: <scan-0x85> is extended, <0xb0> a character.
  if (inner.starts_with("scan-")) return ParseHex(inner.substr(5), true);
  return ParseHex(inner, false);
}

}  // namespace vyndar
