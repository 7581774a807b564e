// StatusLine: the caller's time (minutes in the door, used and left), and
// rows 24 and 25 of the local screen, which the caller never receives.

#include "tests/door/sysop_fixture.h"

namespace vyndar {
namespace {

// Sets the session's times and the fake clock, calls StatusLine, and reads back both the minutes
// it stored and the two rows it drew. Time left is the allowance less the minutes in the door less
// the sysop's adjustment, held at zero or above. The minutes are worked out even with the local
// display off, and ClearScreen brings them up to date too. Drawing must leave the door's cursor,
// colour and scroll region as they were and send the caller nothing.
class StatusLineTest : public SysopTest {};

// At 00:05 the minute of the day is 5, below both starts: 5 - 1435 + 1440 gives 10 in the door,
// and 5 - 1430 + 1440 gives 15 since logon. Time left is 45 - 10 = 35, so the minutes before the
// door started are not charged again.
TEST_F(StatusLineTest, MinutesCountAcrossMidnight) {
  clock.Set({2026, 12, 22, 23, 55, 0});
  session.logonMinute = 23 * 60 + 50;
  session.doorStartMinute = 23 * 60 + 55;
  session.minutesAllowed = 45;
  clock.AdvanceSeconds(10 * 60);  // to 00:05 of the next day
  door.StatusLine();
  EXPECT_EQ(session.minutesInDoor, 10);
  EXPECT_EQ(session.minutesUsed, 15);
  EXPECT_EQ(session.minutesLeft, 35);
}

// The adjustment is subtracted, so a negative one adds time: 30 - 10 - (-15) = 35.
TEST_F(StatusLineTest, TheSysopsAdjustmentCounts) {
  session.minutesAllowed = 30;
  clock.AdvanceSeconds(10 * 60);
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 20);
  session.timeAdjust = -15;  // three presses of Up
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 35);
}

// 5 - 30 would be -25; the result stops at 0.
TEST_F(StatusLineTest, TimeLeftNeverGoesBelowZero) {
  session.minutesAllowed = 5;
  clock.AdvanceSeconds(30 * 60);
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 0);
}

// StatusLine is not called here: clearing the screen alone must bring the 60 minutes down to 60 -
// 25 = 35.
TEST_F(StatusLineTest, ClearScreenRecomputesTheTime) {
  clock.AdvanceSeconds(25 * 60);
  door.ClearScreen(0);
  EXPECT_EQ(session.minutesLeft, 35);
}

// The number at column 71 is minutes used in row 24 (11:55 to 12:00 is 5) and minutes left in row
// 25; beside them stand the logon time and the present time.
TEST_F(StatusLineTest, FieldsStandInTheirColumnsOnTheLocalScreenOnly) {
  session.cursorRow = 12;
  session.cursorCol = 40;
  door.StatusLine();
  EXPECT_EQ(
      console.Screen().RowText(24),
      RowOf({{1, "7 (38400) Jo Smith"}, {30, "Vyndar Dralhune 1.0"}, {71, "  5"}, {75, "11:55"}}));
  EXPECT_EQ(console.Screen().RowText(25), RowOf({{1, "G"},
                                                 {3, "(12/20/26)"},
                                                 {15, "Sec(0)=30"},
                                                 {27, "Times On= 5   Up:Dn=3:4"},
                                                 {60, "HOME=Help"},
                                                 {71, " 60"},
                                                 {75, "12:00"}}));
  // Starts at column 3 because the node number has its own colour in columns 1 and 2 of row 24.
  for (int col = 3; col <= 80; ++col) {
    ASSERT_EQ(LocalAttr(24, col), SYSOP_ROWS_COLOUR) << "row 24, column " << col;
    ASSERT_EQ(LocalAttr(25, col), SYSOP_ROWS_COLOUR) << "row 25, column " << col;
  }
  EXPECT_EQ(Sent(), "");
  // The rows above scroll on their own, the cursor is back at the door's.
  const ScreenModel& screen = console.Screen();
  EXPECT_EQ(screen.ScrollBottom(), 23);
  EXPECT_EQ(screen.CursorRow(), 12);
  EXPECT_EQ(screen.CursorCol(), 40);
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(screen.Attribute(), MakeAttribute(15, 0));
}

// A one-digit node is padded to two columns and the padding is coloured as well: for node 7
// columns 1 and 2 are yellow on red, and the bracket in column 3 is back in the rows' colour.
TEST_F(StatusLineTest, NodeNumberIsYellowOnRedInTwoColumnsAtLeast) {
  const struct {
    int16_t node;
    const char* shown;
  } cases[] = {{7, "7 ("}, {12, "12("}, {123, "123("}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    session.nodeNumber = c.node;
    door.StatusLine();
    const std::string shown = c.shown;
    EXPECT_EQ(LocalText(24, 1, static_cast<int>(shown.size())), shown);
    for (int col = 1; col < static_cast<int>(shown.size()); ++col) {
      EXPECT_EQ(LocalAttr(24, col), NODE_COLOUR) << "column " << col;
    }
    EXPECT_EQ(LocalAttr(24, static_cast<int>(shown.size())), SYSOP_ROWS_COLOUR);
  }
}

TEST_F(StatusLineTest, TimesOnIsGroupedByThousands) {
  const struct {
    int16_t timesOn;
    const char* shown;
  } cases[] = {{5, " 5 "}, {12, "12"}, {123, "123"}, {1234, "1,234"}, {12345, "12,345"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timesOn);
    session.timesOn = c.timesOn;
    door.StatusLine();
    // The 33 columns from 27 end just before HOME=Help at 60. The fixed text takes 20 of them, so
    // "12,345" leaves 33 - 20 - 6 = 7 blanks, which also shows that no digits of a longer count
    // remain.
    EXPECT_EQ(LocalText(25, 27, 33), std::string("Times On=") + c.shown + "  Up:Dn=3:4" +
                                         std::string(33 - 20 - std::string(c.shown).size(), ' '));
  }
}

TEST_F(StatusLineTest, MinutesEndInColumn73) {
  const struct {
    int minutes;
    const char* shown;  // columns 69 to 73
  } cases[] = {{0, "    0"}, {45, "   45"}, {999, "  999"}, {1000, " 1000"}, {1439, " 1439"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    // Puts logon the wanted minutes before noon; adding 1440 keeps the remainder from going
    // negative. For 1439 it gives 721, which is 12:01 of the day before.
    session.logonMinute = static_cast<int16_t>((12 * 60 - c.minutes + 1440) % 1440);
    // The door has only just started, so the whole allowance is still left and row 25 shows the
    // same number as row 24.
    session.minutesAllowed = static_cast<int16_t>(c.minutes);
    door.StatusLine();
    EXPECT_EQ(LocalText(24, 69, 5), c.shown);
    EXPECT_EQ(LocalText(25, 69, 5), c.shown);
  }
}

// Drop-file kinds 1 and 2 show the flag, blinking; for other kinds column 74 stays a blank in the
// rows' own colour although the session still holds an "X".
TEST_F(StatusLineTest, ExitFlagBlinksInColumn74ForPcboardCallsOnly) {
  session.pcbExitFlag = "X";
  const struct {
    int16_t kind;
    const char* shown;
  } cases[] = {{1, "X"}, {2, "X"}, {3, " "}, {8, " "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    session.dropFileKind = c.kind;
    door.StatusLine();
    EXPECT_EQ(LocalText(24, 74, 1), c.shown);
    EXPECT_EQ(LocalAttr(24, 74), c.kind <= 2 ? MakeAttribute(0, 7, true) : SYSOP_ROWS_COLOUR);
  }
}

TEST_F(StatusLineTest, ErrorCorrectionShowsOnlyWithACaller) {
  session.errorCorrecting = 1;
  door.StatusLine();
  EXPECT_EQ(LocalText(24, 3, 17), "(38400E) Jo Smith");
  // errorCorrecting stays set, so the missing E comes from the local session alone. The text is
  // one character shorter, hence the blank at the end.
  session.localOnly = 1;
  session.baudText = "LOCAL";
  door.StatusLine();
  EXPECT_EQ(LocalText(24, 3, 17), "(LOCAL) Jo Smith ");
}

// The name runs from column 11 to 48, past the title's usual column 30. The title then starts at
// 51, after two blanks, and neither text is cut.
TEST_F(StatusLineTest, TitleMovesRightOfALongName) {
  session.callerName = "Maximilian Alexander Featherstonehaugh";  // up to column 48
  door.StatusLine();
  EXPECT_EQ(LocalText(24, 40, 30), "tonehaugh  Vyndar Dralhune 1.0");
}

// Time left still falls to 60 - 20 = 40, so a hidden display does not stop the caller's time from
// running out.
TEST_F(StatusLineTest, WithTheDisplayOffOnlyTheTimeIsWorkedOut) {
  session.localDisplay = 0;
  clock.AdvanceSeconds(20 * 60);
  door.StatusLine();
  EXPECT_EQ(session.minutesLeft, 40);
  EXPECT_EQ(console.Screen().RowText(24), std::string(80, ' '));
  EXPECT_EQ(console.Screen().RowText(25), std::string(80, ' '));
}

}  // namespace
}  // namespace vyndar
