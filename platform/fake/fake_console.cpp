#include "platform/fake/fake_console.h"

namespace vyndar {

void FakeConsole::Press(std::string_view characters) {
  for (char c : characters) keys.emplace_back(1, c);
}

void FakeConsole::PressExtended(int scanCode) {
  std::string key(1, '\0');
  key += static_cast<char>(scanCode);
  keys.push_back(key);
}

std::string FakeConsole::ReadKey() {
  if (keys.empty()) return {};
  std::string key = keys.front();
  keys.pop_front();
  return key;
}

}  // namespace vyndar
