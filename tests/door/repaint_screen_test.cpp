// RepaintScreen: a saved screen drawn again on both sides, rows 1 to 23
// only, each cell in its own colours.

#include "tests/door/sysop_fixture.h"

namespace vyndar {
namespace {

class RepaintScreenTest : public SysopTest {};

TEST_F(RepaintScreenTest, BothSidesGetRows1To23BackInTheirColours) {
  DrawSomeScreen();
  door.Display("Bottom row, to the last column", {.fg = 13, .row = 23, .col = 51});
  const ScreenImage saved = door.ScrSave();
  const ScreenModel before = console.Screen();

  door.ClearScreen(0);
  door.Display("Something else entirely", {.fg = 10, .row = 2, .col = 1});
  Sent();
  door.RepaintScreen(saved);

  ScreenModel caller;
  caller.Feed(Sent());
  for (int row = 1; row <= 23; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(console.Screen().At(row, col), before.At(row, col)) << row << "," << col;
      ASSERT_EQ(caller.At(row, col), before.At(row, col)) << row << "," << col;
    }
  }
  // The sysop's rows are the status line, and never the caller's.
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
  EXPECT_EQ(caller.RowText(24), std::string(80, ' '));
  EXPECT_EQ(caller.RowText(25), std::string(80, ' '));
}

TEST_F(RepaintScreenTest, EachChangeOfColourIsOneText) {
  door.ClearScreen(0);
  door.Display("ab", {.fg = 14, .row = 1, .col = 1});
  door.Display("c", {.fg = 12, .blink = true});
  const ScreenImage saved = door.ScrSave();
  Sent();
  door.RepaintScreen(saved);
  const std::string sent = Sent();
  // "ab" in yellow; at each change of colour the first cell of the new
  // colours goes out alone: "c" blinking light red, the blank after it in
  // white; then the rest of the row as one text.
  EXPECT_NE(sent.find(Esc("1;1f") + Esc("1;33;40mab") + Esc("0m")), std::string::npos) << sent;
  EXPECT_NE(sent.find(Esc("1;3f") + Esc("1;31;40m") + Esc("5;31;40mc") + Esc("0m")),
            std::string::npos)
      << sent;
  EXPECT_NE(sent.find(Esc("1;4f") + Esc("1;37;40m ") + Esc("0m") + Esc("1;5f") + Esc("1;37;40m") +
                      std::string(76, ' ') + Esc("0m") + "\r\n" + Esc("2;1f")),
            std::string::npos)
      << sent;
}

}  // namespace
}  // namespace vyndar
