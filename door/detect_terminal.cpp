// DetectTerminal: asks the caller's terminal for its cursor position
// (ESC [6n). A terminal that understands ANSI answers ESC [ row ; col R;
// the first "[" of an answer is enough. The wait ends as soon as it comes.

#include <array>

#include "door/door.h"

namespace vyndar {

namespace {

constexpr int ATTEMPTS = 2;
constexpr int64_t ANSWER_WAIT_MS = 2000;

}  // namespace

void Door::DetectTerminal() {
  if (!HasCaller()) {
    session.ansiMode = -1;
    return;
  }
  const std::array<int, 1> handles = {line_.WaitHandle()};
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    line_.DiscardInput();
    line_.Send("\x1b[6n");
    const int64_t start = clock_.MonotonicMilliseconds();
    while (true) {
      while (line_.BytesWaiting() > 0) {
        if (line_.ReadByte() == '[') {
          session.ansiMode = -1;
          line_.DiscardInput();
          return;
        }
      }
      const int64_t waited = clock_.MonotonicMilliseconds() - start;
      if (waited >= ANSWER_WAIT_MS || line_.CarrierLost()) break;
      line_.Flush();
      clock_.WaitForInput(handles, static_cast<int>(ANSWER_WAIT_MS - waited));
    }
  }
}

}  // namespace vyndar
