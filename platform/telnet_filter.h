#pragma once
// What a caller's telnet client sends, as the door wants to read it: the
// telnet commands are taken out (IAC IAC is the data byte 255; option
// commands and sub-negotiations are skipped) and the telnet end of line,
// CR LF or CR NUL, becomes one CR. The state carries over from one piece
// of input to the next, so a command split between two reads is still
// taken out whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

class TelnetFilter {
 public:
  // The data bytes of `received`, the next piece of the stream.
  std::string Filter(std::string_view received);

 private:
  enum class State : uint8_t {
    Data,
    AfterCr,         // a CR was passed on: a LF or NUL right after it goes
    Command,         // after IAC
    Option,          // after IAC WILL/WONT/DO/DONT: the option byte
    Subnegotiation,  // after IAC SB, until IAC SE
    SubnegotiationCommand,
  };
  void FilterByte(uint8_t byte, std::string& data);

  State state_ = State::Data;
};

}  // namespace vyndar
