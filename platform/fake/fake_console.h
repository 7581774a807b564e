#pragma once
// A headless console for tests: the screen model plus a queue of the
// sysop's keys.

#include <deque>
#include <string_view>

#include "platform/console.h"

namespace vyndar {

class FakeConsole : public Console {
 public:
  std::deque<Key> keys;
  int beeps = 0;
  int releases = 0;
  int reclaims = 0;
  // The node the session offered to the monitor (-1: none) and the answer.
  int offeredNode = -1;
  MonitorOffer offerAnswer = MonitorOffer::Offered;

  // Queues an ordinary key per character.
  void Press(std::string_view characters);
  // Queues an extended key.
  void PressExtended(int scanCode);

  std::optional<Key> ReadKey() override;
  void DiscardKeys() override { keys.clear(); }
  void Beep() override { ++beeps; }
  int KeyboardHandle() const override { return -1; }
  void Present() override {}
  void ReleaseTerminal() override { ++releases; }
  void ReclaimTerminal() override { ++reclaims; }
  MonitorOffer OfferToMonitor(int nodeNumber) override {
    offeredNode = nodeNumber;
    return offerAnswer;
  }
};

}  // namespace vyndar
