/*
 * Hands a test's queued keys to ReadKey in the order they were pressed; an empty queue gives
 * nothing at once.
 */
#include "platform/fake/fake_console.h"

namespace vyndar {

void FakeConsole::Press(std::string_view characters) {
  for (char c : characters) keys.push_back(Key::Character(c));
}

void FakeConsole::PressExtended(int scanCode) {
  keys.push_back(Key::Extended(static_cast<uint8_t>(scanCode)));
}

std::optional<Key> FakeConsole::ReadKey() {
  if (keys.empty()) return std::nullopt;
  Key key = keys.front();
  keys.pop_front();
  return key;
}

}  // namespace vyndar
