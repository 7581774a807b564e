#include "platform/telnet_filter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vyndar {
namespace {

using namespace std::string_literals;

struct FilterCase {
  const char* what;
  std::string received;
  std::string data;
};

void PrintTo(const FilterCase& filterCase, std::ostream* out) { *out << filterCase.what; }

class TelnetFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TelnetFilterCases, LeavesTheCallersDataBytes) {
  TelnetFilter filter;
  EXPECT_EQ(filter.Filter(GetParam().received), GetParam().data);
}

// Every case also arrives one byte at a time: a command split between two
// reads is taken out all the same.
TEST_P(TelnetFilterCases, LeavesTheSameWhenEachByteComesAlone) {
  TelnetFilter filter;
  std::string data;
  for (char ch : GetParam().received) data += filter.Filter(std::string(1, ch));
  EXPECT_EQ(data, GetParam().data);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, TelnetFilterCases,
    ::testing::Values(
        FilterCase{"plain", "hello", "hello"},
        FilterCase{"IAC IAC is 255", "a\xff\xff" "b", "a\xff" "b"},
        FilterCase{"WILL ECHO", "\xff\xfb\x01" "x", "x"},
        FilterCase{"WONT, DO, DONT", "\xff\xfc\x03" "a\xff\xfd\x18" "b\xff\xfe\x1f" "c", "abc"},
        FilterCase{"option byte 255 is the option, not data", "\xff\xfd\xff" "y", "y"},
        FilterCase{"terminal type", "\xff\xfa\x18\x00" "ANSI\xff\xf0" "z"s, "z"},
        FilterCase{"window size with a 255 inside", "\xff\xfa\x1f\x00\xff\xff\x00\x19\xff\xf0" "k"s,
                   "k"},
        FilterCase{"IAC other than SE inside a sub-negotiation",
                   "\xff\xfa\x18\xff\x01" "q\xff\xf0" "r", "r"},
        FilterCase{"NOP, AYT, GA", "\xff\xf1" "1\xff\xf6" "2\xff\xf9" "3", "123"},
        FilterCase{"CR LF is one CR", "yes\r\nno\r\n", "yes\rno\r"},
        FilterCase{"CR NUL is one CR", "a\r\0b"s, "a\rb"},
        FilterCase{"a lone CR stays", "a\rb", "a\rb"},
        FilterCase{"CR CR LF", "\r\r\n", "\r\r"},
        FilterCase{"a lone LF stays", "a\nb", "a\nb"},
        FilterCase{"LF after CR then a command", "\r\xff\xf1\n", "\r\n"},
        FilterCase{"NUL elsewhere stays", "a\0b"s, "a\0b"s},
        FilterCase{"ESC sequences pass", "\x1b[A\x1b[1;5R", "\x1b[A\x1b[1;5R"},
        FilterCase{"high bytes pass", "\xb0\xdb\xfe", "\xb0\xdb\xfe"},
        FilterCase{"a long environment sub-negotiation",
                   "\xff\xfa\x27\x00"s + std::string(900, 'v') + "\xff\xf0" "k", "k"},
        // The option byte and 1023 more fill it: what follows is data.
        FilterCase{"a sub-negotiation that never ends is given up",
                   "\xff\xfa\x18"s + std::string(TelnetFilter::MOST_SUBNEGOTIATION_BYTES - 1, 'x') +
                       "hello\r",
                   "hello\r"},
        FilterCase{"escaped 255s count as its bytes",
                   "\xff\xfa\x18"s +
                       std::string(2 * (TelnetFilter::MOST_SUBNEGOTIATION_BYTES - 1), '\xff') +
                       "key",
                   "key"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
      std::string name;
      for (const char* ch = info.param.what; *ch != '\0'; ++ch) {
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
      }
      return name;
    });
// clang-format on

// A client that opens a sub-negotiation and never ends it: once the cap is
// past, the caller's keys come through again, read after read.
TEST(TelnetFilter, KeysComeThroughAfterASubnegotiationWithoutItsEnd) {
  TelnetFilter filter;
  // clang-format off
  EXPECT_EQ(filter.Filter("\xff\xfa\x18" "IS "), "");
  // clang-format on
  std::string data;
  for (int read = 0; read < 8; ++read) data += filter.Filter(std::string(256, 'j'));
  EXPECT_EQ(data, std::string(8 * 256 + 4 - TelnetFilter::MOST_SUBNEGOTIATION_BYTES, 'j'));
  EXPECT_EQ(filter.Filter("q\r\n"), "q\r");
  // clang-format off
  EXPECT_EQ(filter.Filter("\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0" "y"s), "y");
  // clang-format on
}

TEST(TelnetFilter, ACommandAtTheEndOfOneReadIsFinishedByTheNext) {
  TelnetFilter filter;
  EXPECT_EQ(filter.Filter("ab\xff"), "ab");
  EXPECT_EQ(filter.Filter("\xfb"), "");
  EXPECT_EQ(filter.Filter("\x01"
                          "cd\r"),
            "cd\r");
  EXPECT_EQ(filter.Filter("\nef"), "ef");
}

}  // namespace
}  // namespace vyndar
