#pragma once
// A key of the sysop's keyboard as the door sees it: an ordinary key is one
// character, an extended key of the PC keyboard is NUL followed by its scan
// code. Keys have a readable name for tests and logs: "a", "<ret>",
// "<esc>", "<up>", "<F10>", "<a-x>", "<c-c>", "<0xb0>", "<scan-0x85>".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyndar {

// Scan codes of the PC keyboard's extended keys.
enum ScanCode : uint8_t {
  SCAN_F1 = 0x3B,  // F1..F10 are 0x3B..0x44
  SCAN_F10 = 0x44,
  SCAN_HOME = 0x47,
  SCAN_UP = 0x48,
  SCAN_PGUP = 0x49,
  SCAN_LEFT = 0x4B,
  SCAN_RIGHT = 0x4D,
  SCAN_END = 0x4F,
  SCAN_DOWN = 0x50,
  SCAN_PGDN = 0x51,
  SCAN_INS = 0x52,
  SCAN_DEL = 0x53,
  SCAN_ALT_X = 0x2D,
  SCAN_ALT_N = 0x31,
};

// The scan code of Alt with a letter (either case); 0 for anything else.
uint8_t AltScanCode(char letter);

struct Key {
  // What Console::ReadKey hands out: one character, or NUL + scan code.
  std::string text;

  static Key Character(char ch) { return Key{std::string(1, ch)}; }
  static Key Extended(uint8_t scanCode) {
    return Key{std::string{'\0', static_cast<char>(scanCode)}};
  }

  // Reads a name as ToString writes it; nothing for an unknown name.
  static std::optional<Key> Parse(std::string_view name);
  std::string ToString() const;

  bool operator==(const Key&) const = default;
};

}  // namespace vyndar
