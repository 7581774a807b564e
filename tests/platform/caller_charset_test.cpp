// The caller's charset: the exact bytes that leave the door in each one,
// first from the translation itself, then through the line as the caller
// receives them.

#include "platform/linux/caller_charset.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/linux/real_line.h"

namespace vyndar {
namespace {

using namespace std::string_literals;

// The bridge's own glyphs among the control codes, then a frame piece, a
// block and a letter, after a colour sequence.
const std::string BRIDGE =
    "\x1b[1;33m\x18\x7f\x16\x10\x11\xcd\xdb"
    "A";

// One input, door, with the bytes expected for two charsets. Cp437 needs no field, because there
// the door's bytes must pass unchanged.
struct Case {
  const char* name;
  std::string door;
  std::string printable;
  std::string utf8;
};

// clang-format off
const Case CASES[] = {
    {"bridge glyphs", BRIDGE, "\x1b[1;33m^\xef\xfe><\xcd\xdb" "A",
     "\x1b[1;33m\u2191\u2302\u25ac\u25ba\u25c4\u2550\u2588" "A"},
    {"controls a terminal acts on", "\a\b\t\r\n\f\x1b[2J"s + '\0',
     "\a\b\t\r\n\f\x1b[2J"s + '\0', "\a\b\t\r\n\f\x1b[2J"s + '\0'},
    {"other pictures of the control range", "\x01\x03\x0e\x19\x1e",
     "\x01\x03\x0e\x19\x1e", "\u263a\u2665\u266b\u2193\u25b2"},
    {"escape sequences", "\x1b[6n\x1b[24;80H\x1b[0;1;5;37;41m\x1b" "7",
     "\x1b[6n\x1b[24;80H\x1b[0;1;5;37;41m\x1b" "7",
     "\x1b[6n\x1b[24;80H\x1b[0;1;5;37;41m\x1b" "7"},
    {"the upper half", "\x80\xb0\xe3\xff", "\x80\xb0\xe3\xff", "\u00c7\u2591\u03c0\u00a0"},
};
// clang-format on

TEST(ToCallerCharset, GivesTheBytesOfEachCharset) {
  for (const Case& c : CASES) {
    EXPECT_EQ(ToCallerCharset(c.door, CallerCharset::Cp437), c.door) << c.name;
    EXPECT_EQ(ToCallerCharset(c.door, CallerCharset::Printable), c.printable) << c.name;
    EXPECT_EQ(ToCallerCharset(c.door, CallerCharset::Utf8), c.utf8) << c.name;
  }
}

// Checks the form of the result, not which character it is: a lead byte with its top two bits set,
// then only bytes starting with bits 10. For example 0x80 becomes U+00C7, the bytes C3 87.
TEST(ToCallerCharset, EveryUpperByteBecomesOneUtf8Character) {
  for (int byte = 0x80; byte <= 0xff; ++byte) {
    const std::string utf8 =
        ToCallerCharset(std::string(1, static_cast<char>(byte)), CallerCharset::Utf8);
    ASSERT_GE(utf8.size(), 2u) << byte;
    EXPECT_EQ(static_cast<unsigned char>(utf8[0]) & 0xc0, 0xc0) << byte;
    for (std::size_t i = 1; i < utf8.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(utf8[i]) & 0xc0, 0x80) << byte;
    }
  }
}

// The caller's end of the door's line: a stream socket pair, stdio or
// socket mode.
class CharsetLine : public ::testing::Test {
 protected:
  CharsetLine() {
    int ends[2];
    // Throws because gtest's fatal assertions cannot be used in a constructor.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair");
    door_ = ends[0];
    caller_ = ends[1];
  }
  // The fixture owns both ends. Tests open several lines on door_ one after another, so closing a
  // line must leave the descriptor open.
  ~CharsetLine() override {
    close(door_);
    close(caller_);
  }
  std::string CallerReceives() {
    char buffer[4096];
    // Without waiting, a line that sent nothing gives an empty string and a failed comparison, not
    // a test that hangs. Call it after Flush, so that nothing is still held back in the line.
    const ssize_t n = recv(caller_, buffer, sizeof buffer, MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  LineOptions Options(CallerCharset charset) const {
    LineOptions options;
    options.fossil = true;
    options.charset = charset;
    return options;
  }

  int door_;
  int caller_;
};

TEST_F(CharsetLine, TheCallerReceivesTheBytesOfTheCharsetTheLineWasOpenedWith) {
  for (const Case& c : CASES) {
    for (const CallerCharset charset :
         {CallerCharset::Cp437, CallerCharset::Printable, CallerCharset::Utf8}) {
      // The charset is chosen when the line opens, so each one gets a line of its own on the same
      // socket.
      RealLine line(door_, door_);
      line.Open(Options(charset));
      line.Send(c.door);
      line.Flush();
      const std::string expected = charset == CallerCharset::Cp437       ? c.door
                                   : charset == CallerCharset::Printable ? c.printable
                                                                         : c.utf8;
      EXPECT_EQ(CallerReceives(), expected) << c.name;
      line.Close();
    }
  }
}

TEST_F(CharsetLine, ASequenceSplitBetweenTwoSendsPassesWhole) {
  RealLine line(door_, door_);
  line.Open(Options(CallerCharset::Utf8));
  // The first send stops inside the colour sequence. The second must finish it unchanged and then
  // translate 0x18 again once the "m" has ended it.
  line.Send("\x18\x1b[");
  line.Send("1;31m\x18");
  line.Flush();
  EXPECT_EQ(CallerReceives(), "\u2191\x1b[1;31m\u2191");
}

TEST_F(CharsetLine, OnASocketLineTheCallersCharsetHoldsToo) {
  LineOptions options = Options(CallerCharset::Printable);
  options.socketHandle = door_;
  // With no descriptors of its own, the line can reach the caller only through socketHandle.
  RealLine line(-1, -1);
  line.Open(options);
  line.Send("\xff\x18");
  line.Flush();
  // Byte 255 arrives once, not doubled as telnet would escape it.
  EXPECT_EQ(CallerReceives(), "\xff^");

  line.Close();
  // The same object is opened again, and the translation must follow the new options, not those of
  // the first opening.
  options.charset = CallerCharset::Utf8;
  line.Open(options);
  line.Send("\xff\x18");
  line.Flush();
  EXPECT_EQ(CallerReceives(), "\u00a0\u2191");  // UTF-8 never holds byte 255
}

}  // namespace
}  // namespace vyndar
