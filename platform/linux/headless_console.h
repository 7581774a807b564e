#pragma once
// The console when there is no sysop terminal (or the only terminal is
// the caller's line): the screen model alone, no keys.

#include "platform/console.h"

namespace vyndar {

class HeadlessConsole : public Console {
 public:
  std::optional<Key> ReadKey() override { return std::nullopt; }
  void DiscardKeys() override {}
  void Beep() override {}
  int KeyboardHandle() const override { return -1; }
  void Present() override {}
  void ReleaseTerminal() override {}
  void ReclaimTerminal() override {}
};

}  // namespace vyndar
