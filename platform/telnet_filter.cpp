/*
 * Takes the Telnet commands out of a received byte stream and returns the data bytes that remain.
 * The state stays in the object between calls to Filter, so a command split over two reads is
 * still recognised. Options and subnegotiations are swallowed without an answer.
 */
#include "platform/telnet_filter.h"

#include "platform/control_bytes.h"

namespace vyndar {

namespace {

constexpr uint8_t IAC = 255;
constexpr uint8_t DONT = 254;
constexpr uint8_t WILL = 251;  // WILL, WONT, DO and DONT are 251..254
constexpr uint8_t SB = 250;
constexpr uint8_t SE = 240;
constexpr uint8_t NUL = 0;

}  // namespace

std::string TelnetFilter::Filter(std::string_view received) {
  std::string data;
  data.reserve(received.size());
  for (char ch : received) FilterByte(static_cast<uint8_t>(ch), data);
  return data;
}

void TelnetFilter::FilterByte(uint8_t byte, std::string& data) {
  switch (state_) {
    // CR LF and CR NUL come out as a lone CR. Another byte after CR is handled as data, so a
    // second CR or an IAC still takes effect.
    case State::AfterCr:
      state_ = State::Data;
      if (byte == LF || byte == NUL) return;
      [[fallthrough]];
    case State::Data:
      if (byte == IAC) {
        state_ = State::Command;
        return;
      }
      data += static_cast<char>(byte);
      if (byte == CR) state_ = State::AfterCr;
      return;
    case State::Command:
      if (byte == IAC) {
        data += static_cast<char>(IAC);
        state_ = State::Data;
      } else if (byte >= WILL && byte <= DONT) {
        state_ = State::Option;
      } else if (byte == SB) {
        state_ = State::Subnegotiation;
        subnegotiationBytes_ = 0;
      } else {
        state_ = State::Data;  // NOP, AYT, GA, ...: a command of its own
      }
      return;
    case State::Option: state_ = State::Data; return;
    case State::Subnegotiation:
      if (byte == IAC) {
        state_ = State::SubnegotiationCommand;
      } else {
        CountSubnegotiationByte();
      }
      return;
    case State::SubnegotiationCommand:
      // IAC SE ends it; IAC IAC is a 255 inside it.
      if (byte == SE) {
        state_ = State::Data;
      } else {
        // Set before counting, because the count may end the subnegotiation by setting Data.
        state_ = State::Subnegotiation;
        CountSubnegotiationByte();
      }
      return;
  }
}

// Without this limit a subnegotiation that never ends would swallow all later input.
void TelnetFilter::CountSubnegotiationByte() {
  if (++subnegotiationBytes_ >= MOST_SUBNEGOTIATION_BYTES) state_ = State::Data;
}

}  // namespace vyndar
