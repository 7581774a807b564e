#pragma once
// What a caller's telnet client sends, as the door wants to read it: the
// telnet commands are taken out (IAC IAC is the data byte 255; option
// commands and sub-negotiations are skipped) and the telnet end of line,
// CR LF or CR NUL, becomes one CR. The state carries over from one piece
// of input to the next, so a command split between two reads is still
// taken out whole.
//
// A sub-negotiation holds a few bytes (a window size, a terminal type, some
// environment variables). One that runs on past MOST_SUBNEGOTIATION_BYTES
// without its IAC SE is given up, and what follows is read as data again:
// a client that never ends one cannot swallow every key after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

class TelnetFilter {
 public:
  static constexpr std::size_t MOST_SUBNEGOTIATION_BYTES = 1024;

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
  // Gives the sub-negotiation up once it holds too many bytes.
  void CountSubnegotiationByte();

  State state_ = State::Data;
  std::size_t subnegotiationBytes_ = 0;
};

}  // namespace vyndar
