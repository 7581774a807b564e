#include "bench/caller.h"

#include <stdexcept>
#include <string>

#include "bench/interruption.h"

namespace vyndar::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto SCREEN_TIMEOUT = 15s;
// The programs send each screen in one write before they wait, so a pause
// this long in the output means the screen is complete.
constexpr auto QUIET = 300ms;
// Never on a screen: reading "until it shows" reads for the whole time.
constexpr std::string_view NEVER_SHOWN = "\x01";

}  // namespace

void Expect(e2e::PtySession& caller, std::string_view text) {
  const bool shown = caller.WaitForText(text, SCREEN_TIMEOUT);
  ThrowIfInterrupted();
  if (!shown) {
    throw std::runtime_error("the screen \"" + std::string(text) +
                             "\" did not come; the caller sees:\n" + caller.ScreenText());
  }
}

Clock::time_point Settle(e2e::PtySession& caller) {
  caller.WaitForQuiet(QUIET, SCREEN_TIMEOUT);
  ThrowIfInterrupted();
  return caller.LastOutputAt();
}

void ReadFor(e2e::PtySession& caller, std::chrono::milliseconds time) {
  caller.WaitForText(NEVER_SHOWN, time);
  ThrowIfInterrupted();
}

bool WaitForOutput(e2e::PtySession& caller, std::chrono::milliseconds timeout) {
  const std::size_t before = caller.BytesReceived();
  const Clock::time_point deadline = Clock::now() + timeout;
  while (caller.BytesReceived() == before && caller.Running() && Clock::now() < deadline) {
    ReadFor(caller, 20ms);
  }
  return caller.BytesReceived() != before;
}

Milliseconds TimeToScreen(e2e::PtySession& caller, std::string_view keys, std::string_view text) {
  const Clock::time_point sent = Clock::now();
  caller.Send(keys);
  // The text may still be on the screen from before the keys.
  WaitForOutput(caller, SCREEN_TIMEOUT);
  Expect(caller, text);
  return Settle(caller) - sent;
}

// A program sends what it has drawn when it waits, so a screen that has
// come means the program waits for the next key: no need to let the
// output settle.
void ToTitleMenu(e2e::PtySession& caller) {
  Expect(caller, INTRO);
  caller.Send(" ");
  Expect(caller, TITLE_MENU);
}

void ToBriefing(e2e::PtySession& caller) {
  TimeToScreen(caller, "S", "What rank do you hold?");
  TimeToScreen(caller, "C", "What shall we name your ship?");
  TimeToScreen(caller, "Bench\r", "Choose a mission");
  TimeToScreen(caller, "1", BRIEFING);
}

void ToBridge(e2e::PtySession& caller) {
  TimeToScreen(caller, " ", FIRST_REPORT);
  caller.Send("x");  // ends the report's wait; it is no command
  Settle(caller);
}

}  // namespace vyndar::bench
