// Display, ClearScreen, ClrEol and NewLine: the exact bytes the caller
// receives and what the local console shows.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::HasSubstr;

// Drives the door's output calls and compares the exact bytes for the caller, the cursor kept in
// the session and the local console's screen. Tests set session fields first to choose the path,
// such as no colour, no ANSI or a local session. Sent() hands over the bytes since it was last
// called, so a test that draws something as preparation must call it once to drop those bytes
// before the step it checks.
class DisplayTest : public DoorTest {};

TEST_F(DisplayTest, ColourSequenceForEveryForegroundAndBackground) {
  // Colours are numbered in the PC's order, where 1 is blue and 4 is red, while ANSI has them the
  // other way round: 1 gives 34 and 4 gives 31. From 8 on the leading 0 becomes 1 for bright, and
  // numbers outside 0 to 15 fall back to bright white.
  const std::pair<int, const char*> foregrounds[] = {
      {0, "0;30"},  {1, "0;34"},  {2, "0;32"},  {3, "0;36"},  {4, "0;31"},  {5, "0;35"},
      {6, "0;33"},  {7, "0;37"},  {8, "1;30"},  {9, "1;34"},  {10, "1;32"}, {11, "1;36"},
      {12, "1;31"}, {13, "1;35"}, {14, "1;33"}, {15, "1;37"}, {16, "1;37"}, {-1, "1;37"}};
  for (const auto& [fg, text] : foregrounds) {
    EXPECT_EQ(door.AnsiColour(fg, 0), Esc(text) + ";40m") << "fg " << fg;
  }
  // Backgrounds have no bright half: 8 is not reduced to 0 to 7 but, like a negative number, gives
  // black.
  const std::pair<int, const char*> backgrounds[] = {{0, "40m"}, {1, "44m"}, {2, "42m"}, {3, "46m"},
                                                     {4, "41m"}, {5, "45m"}, {6, "43m"}, {7, "47m"},
                                                     {8, "40m"}, {-3, "40m"}};
  for (const auto& [bg, text] : backgrounds) {
    EXPECT_EQ(door.AnsiColour(7, bg), Esc("0;37;") + text) << "bg " << bg;
  }
}

TEST_F(DisplayTest, ColourModeOffGivesBrightWhiteOnBlackWhateverIsAsked) {
  session.colourMode = 0;
  EXPECT_EQ(door.AnsiColour(4, 3), Esc("1;37;40m"));
}

TEST_F(DisplayTest, MarkupSpanInItsColourWithTheRestInTheTextColour) {
  door.Display("{A{ rm weapons", {.fg = 15, .row = 5, .col = 10, .markup = true});
  // The text's colour is sent before the span is reached, even with no text in front of it. A
  // reset then closes it, the span sends its own colour, and after the span's reset the text's
  // colour is sent again for the rest.
  EXPECT_EQ(Sent(), Esc("5;10f") + Esc("1;37;40m") + Esc("0m") + Esc("1;33;40m") + "A" + Esc("0m") +
                        Esc("1;37;40m") + " rm weapons" + Esc("0m"));
  // Only shown characters move the cursor: "A rm weapons" has 12, so column 10 becomes 22.
  EXPECT_EQ(session.cursorCol, 22);
}

TEST_F(DisplayTest, BlinkingBrightSpanGetsTwoSequences) {
  door.Display("(%}ENTER})", {.fg = 12, .row = 1, .col = 1, .markup = true});
  // The bright sequence goes first and the blinking one second. The second contains no 0, so it
  // adds blinking and leaves the brightness of the first in force.
  EXPECT_EQ(Sent(), Esc("1;1f") + Esc("1;31;40m") + "(" + Esc("0m") + Esc("1;37;40m") +
                        Esc("5;37;40m") + "ENTER" + Esc("0m") + Esc("1;31;40m") + ")" + Esc("0m"));
  EXPECT_EQ(session.cursorCol, 8);  // "(ENTER)" is 7 characters
}

TEST_F(DisplayTest, WithoutColourOrAnsiOnlyThePlainTextIsSent) {
  session.colourMode = 0;
  door.Display("{A{ rm weapons", {.row = 5, .col = 10, .markup = true});
  // Without colour the position and the closing reset are still sent; only without ANSI, as below,
  // do they go too. The markers are removed in both cases.
  EXPECT_EQ(Sent(), Esc("5;10f") + "A rm weapons" + Esc("0m"));

  session.ansiMode = 0;
  door.Display("{A{ rm weapons", {.row = 5, .col = 10, .markup = true});
  EXPECT_EQ(Sent(), "A rm weapons");
}

TEST_F(DisplayTest, PrefixesDarkenAndBlinkTheSpan) {
  struct Case {
    const char* text;
    std::string span;
  };
  // A * takes the brightness away, so a darkened blinking span needs just the one sequence with 5.
  // The last case keeps its brightness and therefore gets two.
  const Case cases[] = {
      {"*{x{", Esc("0;33;40m") + "x"},                    // brown
      {"%*^x^", Esc("5;31;40m") + "x"},                   // blinking red
      {"*%^x^", Esc("5;31;40m") + "x"},                   // either order
      {"%@x@", Esc("1;36;40m") + Esc("5;36;40m") + "x"},  // blinking light cyan
  };
  for (const Case& c : cases) {
    door.Display(c.text, {.fg = 7, .row = 1, .col = 1, .markup = true});
    // The text's colour comes back after the span although no text follows it, and is reset at
    // once.
    EXPECT_EQ(Sent(), Esc("1;1f") + Esc("0;37;40m") + Esc("0m") + c.span + Esc("0m") +
                          Esc("0;37;40m") + Esc("0m"))
        << c.text;
  }
}

TEST_F(DisplayTest, CharactersThatAreNoMarkupStayInBothForms) {
  session.colourMode = 0;
  // A marker without its partner is plain text, and so is a % or * that does not lead up to a
  // marker.
  const char* texts[] = {"a@b", "100% done", "%5 off", "*"};
  for (const char* text : texts) {
    door.Display(text, {.row = 1, .col = 1, .markup = true});
    EXPECT_EQ(Sent(), Esc("1;1f") + text + Esc("0m")) << text;
  }
}

TEST_F(DisplayTest, InnerSpansOfDifferentMarkersAreResolvedToo) {
  session.colourMode = 0;
  door.Display("{a @b@ c{ and `d`", {.row = 1, .col = 1, .markup = true});
  EXPECT_EQ(Sent(), Esc("1;1f") + "a b c and d" + Esc("0m"));
}

TEST_F(DisplayTest, WholeTextBlinkBrightGetsASecondBlinkingSequence) {
  door.Display("Alert", {.fg = 14, .blink = true, .row = 2, .col = 3});
  EXPECT_EQ(Sent(), Esc("2;3f") + Esc("1;33;40m") + Esc("5;33;40m") + "Alert" + Esc("0m"));

  // Colour 4 is dark, so there is no bright sequence to send ahead of the blinking one.
  door.Display("Alert", {.fg = 4, .blink = true, .row = 2, .col = 3});
  EXPECT_EQ(Sent(), Esc("2;3f") + Esc("5;31;40m") + "Alert" + Esc("0m"));
}

// A colour beyond 14 is bright white and blinks as the dark ones do; a
// background beyond 7 is black.
TEST_F(DisplayTest, BlinkingColoursAtTheEdgesOfTheRange) {
  const struct {
    int fg;
    int bg;
    // Colours 8 and 15 get the bright sequence and then the blinking one, while -1 gets the
    // blinking one alone. Background 9 comes out as 40.
    std::string sequences;
  } cases[] = {
      {15, 1, Esc("1;37;44m") + Esc("5;37;44m")},
      {-1, 9, Esc("5;37;40m")},
      {7, 3, Esc("5;37;46m")},
      {8, 0, Esc("1;30;40m") + Esc("5;30;40m")},
  };
  for (const auto& c : cases) {
    door.Display("Alert", {.fg = c.fg, .bg = c.bg, .blink = true, .row = 2, .col = 3});
    EXPECT_EQ(Sent(), Esc("2;3f") + c.sequences + "Alert" + Esc("0m")) << c.fg << " on " << c.bg;
  }
}

TEST_F(DisplayTest, WholeTextBlinkAlsoBlinksSpansAndTheTextAfterThem) {
  door.Display("{A{b", {.fg = 14, .blink = true, .row = 1, .col = 1, .markup = true});
  // The span has no % of its own and blinks because the whole text does. Each of the three colour
  // changes therefore sends the bright and blinking pair, the first of them with no text before
  // its reset.
  EXPECT_EQ(Sent(), Esc("1;1f") + Esc("1;33;40m") + Esc("5;33;40m") + Esc("0m") + Esc("1;33;40m") +
                        Esc("5;33;40m") + "A" + Esc("0m") + Esc("1;33;40m") + Esc("5;33;40m") +
                        "b" + Esc("0m"));
}

TEST_F(DisplayTest, CentringPutsTheTextInTheMiddleOfTheLine) {
  // The column is half of what the text leaves free of 80, rounded down and at least 1: 27
  // characters leave 53 and start at 26, and 80 leave 0 and start at 1. The column given by the
  // call, 60, is ignored.
  const std::pair<int, int> lengthToColumn[] = {{80, 1}, {79, 1}, {78, 1}, {27, 26}, {10, 35}};
  for (const auto& [length, column] : lengthToColumn) {
    door.Display(std::string(length, 'x'), {.row = 4, .col = 60, .centre = true});
    EXPECT_THAT(Sent(), ::testing::StartsWith(Esc("4;" + std::to_string(column) + "f")))
        << length << " characters";
  }
}

TEST_F(DisplayTest, CentringLeavesATextLongerThanTheLineWhereItWas) {
  // One character over the line's 80 turns centring off, and the call's own column 3 counts again.
  door.Display(std::string(81, 'x'), {.row = 4, .col = 3, .centre = true});
  EXPECT_THAT(Sent(), ::testing::StartsWith(Esc("4;3f")));
}

TEST_F(DisplayTest, CentringCountsThePlainFormOfMarkup) {
  door.Display("[{E{] Exit", {.row = 1, .centre = true, .markup = true});  // 8 characters shown
  // (80 - 8) / 2 gives 36; counting the two markers as well would give 35.
  EXPECT_THAT(Sent(), ::testing::StartsWith(Esc("1;36f")));
}

TEST_F(DisplayTest, PositionsAreClampedAndZeroKeepsTheCurrentOne) {
  // Row 30 becomes 23, the last row above the status rows, and column 90 becomes 80. Writing in
  // column 80 leaves the cursor there instead of moving it to 81.
  door.Display("a", {.row = 30, .col = 90});
  EXPECT_THAT(Sent(), ::testing::StartsWith(Esc("23;80f")));
  EXPECT_EQ(session.cursorCol, 80);

  session.cursorRow = 7;
  session.cursorCol = 12;
  door.Display("b");
  // The kept position is still sent to the caller, taken from the session's cursor.
  EXPECT_THAT(Sent(), ::testing::StartsWith(Esc("7;12f")));
  EXPECT_EQ(session.cursorRow, 7);
  EXPECT_EQ(session.cursorCol, 13);
}

TEST_F(DisplayTest, BeepGoesToTheCallerOnly) {
  door.Display("Hey", {.beep = true, .row = 1, .col = 1});
  // The bell follows the closing reset, as the last byte.
  EXPECT_EQ(Sent(), Esc("1;1f") + Esc("1;37;40m") + "Hey" + Esc("0m") + "\a");
  EXPECT_EQ(console.beeps, 0);
}

TEST_F(DisplayTest, LocalConsoleShowsTheTextInItsColours) {
  door.Display("{A{ rm", {.fg = 10, .bg = 1, .row = 5, .col = 10, .markup = true});
  const ScreenModel& screen = console.Screen();
  EXPECT_EQ(screen.RowText(5).substr(9, 4), "A rm");
  // The span takes its own foreground but the background of the text around it.
  EXPECT_EQ(screen.At(5, 10).attr, MakeAttribute(14, 1));
  EXPECT_EQ(screen.At(5, 11).attr, MakeAttribute(10, 1));
  // After the text the local colour is bright white on black, whatever colours the text had.
  EXPECT_EQ(screen.Attribute(), MakeAttribute(15, 0));
}

// The local screen still follows the caller's, for a repaint later; the
// sysop's terminal shows none of it.
TEST_F(DisplayTest, LocalDisplayOffShowsTheSysopNothing) {
  session.localDisplay = 0;
  door.Display("hidden", {.row = 5, .col = 10});
  EXPECT_EQ(console.ShownScreen().RowText(5), std::string(80, ' '));
  EXPECT_EQ(console.Screen().RowText(5).substr(9, 6), "hidden");
  EXPECT_THAT(Sent(), HasSubstr("hidden"));
}

TEST_F(DisplayTest, LocalOnlySendsNothingDownTheLine) {
  session.localOnly = 1;
  session.cursorRow = 23;
  // One line end from newLine and two from NewLine lift the text from row 23 to row 20. The bell
  // is kept off the line as well.
  door.Display("text", {.beep = true, .newLine = true});
  door.NewLine(2);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(console.Screen().RowText(20).substr(0, 4), "text");  // scrolled up by three
}

TEST_F(DisplayTest, NewLineAtTheBottomSendsOneLineEndMore) {
  session.cursorRow = 22;
  session.cursorCol = 40;
  door.NewLine(3);
  // The first line end only moves from row 22 to row 23. The other two start on the bottom row and
  // send two each, so 1 + 2 + 2 = 5 go out.
  EXPECT_EQ(Sent(), "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(session.cursorRow, 23);
  EXPECT_EQ(session.cursorCol, 1);
}

// Enter alone is an empty answer, never a lone CR: the line end that ends
// it at the bottom row has its one more as every other has.
TEST_F(DisplayTest, AnEmptyAnswerOnTheBottomRowEndsWithTheLineEndMore) {
  session.cursorRow = 23;
  session.cursorCol = 1;
  line.Type("\r");
  EXPECT_EQ(door.GetInput({}), "");
  // The empty prompt still sends its position, colour and reset before the line ends.
  EXPECT_EQ(Sent(), Esc("23;1f") + Esc("1;37;40m") + Esc("0m") + "\r\n\r\n");
  EXPECT_EQ(session.cursorRow, 23);
}

TEST_F(DisplayTest, NewLineBelowOneDoesNothing) {
  session.cursorCol = 9;
  door.NewLine(0);
  door.NewLine(-2);
  EXPECT_EQ(Sent(), "");
  // Not even the return to column 1 happens.
  EXPECT_EQ(session.cursorCol, 9);
}

TEST_F(DisplayTest, LocalNewLineScrollsOnlyAboveTheStatusRows) {
  // The status text is put straight into the screen, outside the rows the door writes to, to show
  // that the scroll stops above it.
  console.Screen().Put(24, 1, "status", MakeAttribute(0, 7));
  door.Display("top", {.row = 1, .col = 1});
  door.Display("bottom", {.row = 23, .col = 1});
  door.NewLine(1);
  EXPECT_EQ(console.Screen().RowText(22).substr(0, 6), "bottom");
  EXPECT_EQ(console.Screen().RowText(24).substr(0, 6), "status");
}

TEST_F(DisplayTest, ClearScreenReducesTheBackgroundAndHomesTheCursor) {
  session.cursorRow = 12;
  session.cursorCol = 30;
  console.Screen().Put(5, 5, "junk", MakeAttribute(7, 0));
  door.ClearScreen(12);
  // The background 12 is reduced by 8 to 4, which ANSI writes as 41. The colour goes ahead of the
  // clear, because a terminal may fill the cleared screen with the colour in force.
  EXPECT_EQ(Sent(), Esc("1;37;41m") + Esc("2J"));
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorCol, 1);
  EXPECT_EQ(console.Screen().At(5, 5), (Cell{' ', MakeAttribute(15, 4)}));
}

TEST_F(DisplayTest, ClearScreenBackgroundsAboveSeven) {
  // The remainder after dividing by 8 counts: 20 gives 4, 27 gives 3 and 40 gives 0. This differs
  // from AnsiColour, where a background above 7 turns black.
  const std::pair<int, const char*> cases[] = {
      {20, "1;37;41m"}, {27, "1;37;46m"}, {31, "1;37;47m"}, {40, "1;37;40m"}};
  for (const auto& [bg, sequence] : cases) {
    door.ClearScreen(bg);
    EXPECT_EQ(Sent(), Esc(sequence) + Esc("2J")) << "bg " << bg;
  }
}

TEST_F(DisplayTest, ClearScreenSendsFormFeedToAPlainTerminal) {
  session.ansiMode = 0;
  console.Screen().Put(5, 5, "junk", MakeAttribute(7, 0));
  door.ClearScreen(0);
  // The form feed stands alone, without colour or position, while the local screen is cleared as
  // usual.
  EXPECT_EQ(Sent(), "\f");
  EXPECT_EQ(console.Screen().RowText(5), std::string(80, ' '));
}

TEST_F(DisplayTest, ClrEolClearsFromThePositionAndLeavesTheCursorThere) {
  door.Display(std::string(20, 'x'), {.row = 6, .col = 1});
  Sent();
  door.ClrEol(6, 11, 2);
  const std::string position = Esc("6;11f") + Esc("0;30;40m") + Esc("0m");
  // The position is sent twice, each time with the colour and reset of an empty text, once to
  // reach the place and once to return to it. Between them the new background is set before the
  // erase.
  EXPECT_EQ(Sent(), position + Esc("1;37;42m") + Esc("0K") + position);
  EXPECT_EQ(session.cursorRow, 6);
  EXPECT_EQ(session.cursorCol, 11);
  EXPECT_EQ(console.Screen().RowText(6).substr(0, 12), "xxxxxxxxxx  ");
  EXPECT_EQ(console.Screen().At(6, 11).attr, MakeAttribute(15, 2));
  EXPECT_EQ(console.Screen().CursorRow(), 6);
  EXPECT_EQ(console.Screen().CursorCol(), 11);
}

TEST_F(DisplayTest, ClrEolOutsideTheScreenDoesNothing) {
  // These lie just outside rows 1 to 23 and columns 1 to 80. Unlike Display, ClrEol does not clamp
  // them, so a wrong position erases nothing.
  const std::pair<int, int> positions[] = {{0, 1}, {24, 1}, {5, 0}, {5, 81}};
  for (const auto& [row, col] : positions) door.ClrEol(row, col, 0);
  EXPECT_EQ(Sent(), "");
}

TEST_F(DisplayTest, StripMarkupRemovesModifierGroupsWithTheirMarker) {
  // A prefix is removed together with the marker behind it, which leaves the closing marker
  // without a partner and so in the text. In "%%{c{" only the second % belongs to the group, and
  // the first stays.
  const std::pair<const char*, const char*> cases[] = {{"*{a{", "a{"},         {"%*^b^", "b^"},
                                                       {"*%^b^", "b^"},        {"%%{c{", "%c{"},
                                                       {"50% off", "50% off"}, {"**", "**"}};
  for (const auto& [text, stripped] : cases) {
    EXPECT_EQ(Door::StripMarkup(text, 0), stripped) << text;
  }
}

// Unpositioned local output (a screen file) starts where the caller's does.
TEST_F(DisplayTest, LocalCursorIsAtTheTopAfterClearScreen) {
  door.ClearScreen(0);
  console.Write("file");
  EXPECT_EQ(console.Screen().RowText(1).substr(0, 4), "file");
}

TEST_F(DisplayTest, ClrEolOnTheBottomRowDoesNotScrollTheLocalScreen) {
  door.Display("keep", {.row = 22, .col = 1});
  // Clearing row 23 reaches column 80. If that wrapped the local cursor to a new line, the screen
  // would scroll and "keep" would leave row 22.
  door.ClrEol(23, 1, 0);
  EXPECT_EQ(console.Screen().RowText(22).substr(0, 4), "keep");
}

}  // namespace
}  // namespace vyndar
