// The message line on row 23: one crew report at a time, shown until a key
// is pressed or 10 seconds pass. A report longer than the line's 63
// columns is cut at its end, so it never runs into the frame.

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr std::size_t MESSAGE_WIDTH = 63;
constexpr int MESSAGE_WAIT_SECONDS = 10;

}  // namespace

void Simulator::ShowMessage(std::string& text) {
  DisplayAt(23, 9, std::string_view(text).substr(0, MESSAGE_WIDTH), 13, 0);
  WaitForKey(MESSAGE_WAIT_SECONDS);
  text.clear();
  DisplayAt(23, 9, std::string(MESSAGE_WIDTH, ' '), 15, 0);
}

}  // namespace vyndar
