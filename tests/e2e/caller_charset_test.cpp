// The caller's charset words seen on the caller's terminal: /UTF8 for a
// terminal that takes UTF-8 with nothing converting in between, /PRINTABLE
// for a host that converts code page 437 and drops the glyphs the PC keeps
// among the control codes (the test terminal of code page 437 ignores
// those, as such a caller's terminal does). The sysop's own screen stays
// code page 437 whatever the caller gets.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;

// The PC's control-range glyphs of the game and the look-alikes a
// /PRINTABLE caller sees in their place.
const std::map<std::string, std::string> LOOK_ALIKES = {
    {"\u2191", "^"}, {"\u2302", "\u2229"}, {"\u25ba", ">"}, {"\u25c4", "<"}, {"\u25ac", "\u25a0"}};

class CallerCharsetTest : public ::testing::Test {
 protected:
  CallerCharsetTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    std::istringstream sample(
        testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    std::string bytes;
    int number = 0;
    for (std::string line; std::getline(sample, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (number == 0) line = "COM1:";
      bytes += line + "\r\n";
    }
    testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);
  }

  PtyProgram Caller(const std::string& word, Charset charset) const {
    PtyProgram caller{.path = game_.File("vyndar10"),
                      .arguments = {"DOOR.CFG", "/FD"},
                      .workingDirectory = game_.Path().string(),
                      .environment = {"VYNDAR_SEED=7"},
                      .charset = charset};
    if (!word.empty()) caller.arguments.push_back(word);
    return caller;
  }
  PtyProgram Sysop() const {
    return {.path = game_.File("vyndar-monitor"),
            .arguments = {"1"},
            .workingDirectory = game_.Path().string(),
            .rows = 25,
            .charset = Charset::Utf8};
  }

  // The first page of the instructions, which shows the ship, the enemies
  // and the frame arrows.
  static void AtTheFirstHelpPage(PtySession& caller) {
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
    caller.Send("I");
    Expect(caller, "Page 1 of 9");
  }

  testing::TempDir game_;
};

TEST_F(CallerCharsetTest, Utf8ShowsEveryGlyphAndPrintableItsLookAlikeInTheSamePlace) {
  int glyphs = 0;
  {
    PtySession utf8(Caller("/UTF8", Charset::Utf8));
    AtTheFirstHelpPage(utf8);
    PtySession printable(Caller("/PRINTABLE", Charset::Cp437));
    AtTheFirstHelpPage(printable);

    for (int row = 1; row <= 24; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const std::string glyph = utf8.Cell(row, col).glyph;
        const auto lookAlike = LOOK_ALIKES.find(glyph);
        glyphs += lookAlike != LOOK_ALIKES.end() ? 1 : 0;
        EXPECT_EQ(printable.Cell(row, col).glyph,
                  lookAlike != LOOK_ALIKES.end() ? lookAlike->second : glyph)
            << "row " << row << ", column " << col;
        EXPECT_EQ(printable.Cell(row, col).fg, utf8.Cell(row, col).fg);
      }
    }
    // The frame and the blocks arrive as their UTF-8 characters.
    EXPECT_NE(utf8.ScreenText().find("\u2554\u2550"), std::string::npos) << utf8.ScreenText();
  }
  // The ship, the light enemy and three frame arrows.
  EXPECT_EQ(glyphs, 5);
}

TEST_F(CallerCharsetTest, WithoutAWordAConvertingHostsCallerLosesTheGlyphs) {
  PtySession caller(Caller("", Charset::Cp437));
  AtTheFirstHelpPage(caller);
  const std::string screen = caller.ScreenText();
  for (const auto& [glyph, lookAlike] : LOOK_ALIKES) {
    EXPECT_EQ(screen.find(glyph), std::string::npos) << glyph;
  }
  EXPECT_EQ(screen.find("\u2229"), std::string::npos);
}

TEST_F(CallerCharsetTest, TheSysopsScreenKeepsThePcsGlyphs) {
  PtySession caller(Caller("/PRINTABLE", Charset::Cp437));
  AtTheFirstHelpPage(caller);
  PtySession sysop(Sysop());
  Expect(sysop, "Page 1 of 9");
  for (int row = 1; row <= 23; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const std::string glyph = sysop.Cell(row, col).glyph;
      const auto lookAlike = LOOK_ALIKES.find(glyph);
      if (lookAlike != LOOK_ALIKES.end()) {
        EXPECT_EQ(caller.Cell(row, col).glyph, lookAlike->second);
      } else {
        EXPECT_EQ(caller.Cell(row, col).glyph, glyph) << "row " << row << ", column " << col;
      }
    }
  }
  EXPECT_NE(sysop.ScreenText().find("\u2191"), std::string::npos) << sysop.ScreenText();
  sysop.Send("\x1d");
  EXPECT_EQ(sysop.WaitForExit(std::chrono::seconds(10)), 0);
}

TEST_F(CallerCharsetTest, TheBridgeInUtf8) {
  PtySession caller(Caller("/UTF8", Charset::Utf8));
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
  ASSERT_EQ(ToTheBridge(caller), "");
  EXPECT_EQ(caller.Cell(23, 8).glyph, "\u25ba");
  EXPECT_EQ(caller.Cell(23, 72).glyph, "\u25c4");
  EXPECT_NE(caller.ScreenText().find("\u25ac\u25ac\u25ac\u25ac"), std::string::npos)
      << caller.ScreenText();  // the shield outline
  EXPECT_NE(caller.ScreenText().find("\u2191"), std::string::npos) << caller.ScreenText();
}

}  // namespace
}  // namespace vyndar::e2e
