// The sysop's keys as GetInput hands them over from the local keyboard:
// time and level, the key legend and its switches, PCBoard's exit flag,
// the display toggle and the end of the call; and the caller's bytes,
// which are never sysop keys.

#include <fstream>
#include <iterator>

#include "tests/door/sysop_fixture.h"

namespace vyndar {
namespace {

// Queues keys on the fake local keyboard, lets one GetInput take them and checks what each changed
// in the session and on rows 24 and 25. Most tests press keys first and then call
// ReadLineAfterKeys, whose Enter comes last in the queue, so every key is handled before the input
// ends. A few call SysopHelpLine or HandleSysopKey directly. The last test sends similar codes
// down the caller's line and expects none of them to act.
class SysopKeysTest : public SysopTest {};

// The bytes 18 to 1b hex are the up, down, right and left arrows of the PC character set.
const std::string OTHER_LEGEND =
    " \x18 = Add Time     \x19 = Subtract Time     \x1a = Add Level     \x1b = Subtract Level ";
const std::string PCBOARD_LEGEND =
    "ALT-N = NEXT   ALT-X = DOS    \x18 = Time+   \x19 = Time-   \x1a = Level+   \x1b = Level-";
// The letters in brackets follow the session's switches; this text fits only printer on, page bell
// off and caller alarm on, as the test using it sets them.
const std::string FUNCTION_LEGEND =
    "  F3=Print[Y]  F4=Page[N]  F5=Shell  F7=Alarm[Y]  F8=Dump  F9=Display  F10=Chat";

TEST_F(SysopKeysTest, HomeShowsTheLegendOfOtherCalls) {
  session.printerOn = -1;
  session.pageBell = 0;
  session.callerAlarm = -1;
  PressSysop(SCAN_HOME);
  ReadLineAfterKeys();
  EXPECT_EQ(session.helpShown, 1);
  EXPECT_EQ(console.Screen().RowText(24), RowOf({{1, "7 "}, {3, OTHER_LEGEND}}));
  EXPECT_EQ(console.Screen().RowText(25), RowOf({{1, FUNCTION_LEGEND}}));
  EXPECT_EQ(LocalAttr(24, 1), NODE_COLOUR);
  EXPECT_EQ(LocalAttr(24, 3), SYSOP_ROWS_COLOUR);
  EXPECT_EQ(LocalAttr(25, 80), SYSOP_ROWS_COLOUR);
  EXPECT_EQ(Sent().find("F10=Chat"), std::string::npos);
}

TEST_F(SysopKeysTest, HomeShowsThePcboardLegendForPcboardCalls) {
  for (const int16_t kind : {1, 2}) {
    session.dropFileKind = kind;
    // SysopHelpLine toggles, so without this reset the second kind would switch the legend off
    // instead of drawing it.
    session.helpShown = 0;
    door.SysopHelpLine();
    EXPECT_EQ(console.Screen().RowText(24), RowOf({{1, "7 "}, {3, PCBOARD_LEGEND}})) << kind;
  }
}

TEST_F(SysopKeysTest, HomeAgainBringsTheStatusLineBack) {
  PressSysop(SCAN_HOME);
  PressSysop(SCAN_HOME);
  ReadLineAfterKeys();
  EXPECT_EQ(session.helpShown, 0);
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
}

TEST_F(SysopKeysTest, WithTheDisplayOffHomeOnlyKeepsTheState) {
  session.localDisplay = 0;
  // The state flips although nothing is drawn, so the two stay in step when the display is turned
  // on again.
  door.SysopHelpLine();
  EXPECT_EQ(session.helpShown, 1);
  EXPECT_EQ(console.Screen().RowText(24), std::string(80, ' '));
  door.SysopHelpLine();
  EXPECT_EQ(session.helpShown, 0);
  EXPECT_EQ(console.Screen().RowText(24), std::string(80, ' '));
}

// Time runs opposite to its stored value: Up stores -5, and 60 - (-5) shows 65. Left and Right
// change the level by one and leave the time alone.
TEST_F(SysopKeysTest, ArrowsChangeTimeAndLevelAndShowThemAtOnce) {
  const struct {
    uint8_t key;
    int timeAdjust;
    int securityLevel;
    const char* minutesLeft;  // columns 71 to 73 of row 25
  } cases[] = {
      {SCAN_UP, -5, 30, " 65"},
      {SCAN_DOWN, 5, 30, " 55"},
      {SCAN_RIGHT, 0, 31, " 60"},
      {SCAN_LEFT, 0, 29, " 60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Key::Extended(c.key).ToString());
    // Both values are put back for each row, since the session lives through the whole loop and
    // the changes would add up.
    session.timeAdjust = 0;
    session.securityLevel = 30;
    PressSysop(c.key);
    ReadLineAfterKeys();
    EXPECT_EQ(session.timeAdjust, c.timeAdjust);
    EXPECT_EQ(session.securityLevel, c.securityLevel);
    EXPECT_EQ(LocalText(25, 71, 3), c.minutesLeft);
    EXPECT_EQ(LocalText(25, 15, 9), "Sec(0)=" + std::to_string(c.securityLevel));
  }
}

TEST_F(SysopKeysTest, ThreePressesOfUpGiveFifteenMinutes) {
  session.minutesAllowed = 30;
  for (int i = 0; i < 3; ++i) PressSysop(SCAN_UP);
  ReadLineAfterKeys();
  EXPECT_EQ(session.minutesLeft, 45);
}

TEST_F(SysopKeysTest, TimeAdjustmentStopsAtItsLimits) {
  // -32765 - 5 would be -32770, below what 16 bits hold, so it stops at -32768. The minutes left,
  // 60 + 32768, are likewise held at 32767 instead of wrapping to a negative number.
  session.timeAdjust = -32765;
  PressSysop(SCAN_UP);
  ReadLineAfterKeys();
  EXPECT_EQ(session.timeAdjust, -32768);
  EXPECT_EQ(session.minutesLeft, 32767);
  session.timeAdjust = 32765;
  session.minutesAllowed = 32767;
  PressSysop(SCAN_DOWN);
  // Taking 32767 from an allowance of 32767 leaves no time, so the key goes straight to the
  // handler and not through an input that keeps the time limit. ReadKey's result can be
  // dereferenced because a key was queued just before.
  door.HandleSysopKey(*console.ReadKey());
  EXPECT_EQ(session.timeAdjust, 32767);
}

TEST_F(SysopKeysTest, FunctionKeysToggleTheSwitchesAndShowThemInTheLegend) {
  const struct {
    uint8_t key;
    // A pointer to the member lets one loop test three different switches. On is stored as -1 and
    // off as 0; the alarm row starts from 1, which the toggle treats as off and turns into -1.
    int16_t DoorSession::*flag;
    int16_t before;
    int16_t after;
    int col;
    const char* shown;
  } cases[] = {
      {SCAN_F1 + 2, &DoorSession::printerOn, -1, 0, 12, "N"},
      {SCAN_F1 + 3, &DoorSession::pageBell, 0, -1, 24, "Y"},
      {SCAN_F1 + 6, &DoorSession::callerAlarm, 1, -1, 47, "Y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Key::Extended(c.key).ToString());
    // Runs with the legend hidden and with it already showing: a switch key has to leave it
    // showing both times, unlike HOME, which would hide it.
    for (const int16_t legendShown : {0, 1}) {
      session.*c.flag = c.before;
      session.helpShown = legendShown;
      PressSysop(c.key);
      ReadLineAfterKeys();
      EXPECT_EQ(session.*c.flag, c.after);
      EXPECT_EQ(session.helpShown, 1);
      EXPECT_EQ(LocalText(25, c.col - 1, 3), std::string("[") + c.shown + "]");
    }
  }
}

// A second press of the same key clears the flag to a blank, while the other key replaces it, so
// Alt-X followed by Alt-N leaves "N".
TEST_F(SysopKeysTest, AltXAndAltNSetPcboardsExitFlag) {
  const struct {
    std::vector<uint8_t> keys;
    const char* flag;
  } cases[] = {
      {{SCAN_ALT_X}, "X"},
      {{SCAN_ALT_X, SCAN_ALT_X}, " "},
      {{SCAN_ALT_N}, "N"},
      {{SCAN_ALT_N, SCAN_ALT_N}, " "},
      {{SCAN_ALT_X, SCAN_ALT_N}, "N"},
  };
  // Only kinds 1 and 2 are PCBoard calls; for others these keys leave the flag alone.
  session.dropFileKind = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    session.pcbExitFlag = " ";
    for (const uint8_t key : c.keys) PressSysop(key);
    ReadLineAfterKeys();
    EXPECT_EQ(session.pcbExitFlag, c.flag);
    EXPECT_EQ(LocalText(24, 74, 1), c.flag);
  }
}

TEST_F(SysopKeysTest, AltXOnOtherCallsOnlyRedrawsTheStatusLine) {
  session.helpShown = 0;
  // Brings the legend up first, so that the status line seen afterwards must have been redrawn by
  // Alt-X.
  door.SysopHelpLine();
  PressSysop(SCAN_ALT_X);
  ReadLineAfterKeys();
  EXPECT_EQ(session.pcbExitFlag, " ");
  EXPECT_EQ(session.helpShown, 0);
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
}

// Off, the sysop's terminal shows an empty screen while the local screen
// goes on following the caller's; on again, it shows the caller's screen
// as it is now, with the status line.
TEST_F(SysopKeysTest, F9TwiceHidesTheCallersScreenFromTheSysopAndBringsItBack) {
  DrawSomeScreen();
  PressSysop(SCAN_F1 + 8);
  ReadLineAfterKeys();
  EXPECT_EQ(session.localDisplay, 0);
  for (int row = 1; row <= 25; ++row) {
    // ShownScreen is what the sysop's terminal displays, while Screen is the local model that goes
    // on being updated; with the display off the two differ.
    ASSERT_EQ(console.ShownScreen().RowText(row), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_FALSE(console.ShownScreen().CursorVisible());

  Sent();
  door.Display("Only the caller sees this", {.row = 10, .col = 1});
  EXPECT_NE(Sent().find("Only the caller sees this"), std::string::npos);
  EXPECT_EQ(console.ShownScreen().RowText(10), std::string(80, ' '));

  PressSysop(SCAN_F1 + 8);
  ReadLineAfterKeys();
  // On is -1 here, not 1, the value the fixture's sessions start with.
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(console.ShownScreen().RowText(2).substr(9, 28), "Bridge of the U.S.S. Reliant");
  // This text was drawn while the display was off, so it can only appear if the model kept
  // following the caller's screen.
  EXPECT_EQ(console.ShownScreen().RowText(10).substr(0, 25), "Only the caller sees this");
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
  EXPECT_TRUE(console.ShownScreen().CursorVisible());
  door.Display("New output", {.row = 12, .col = 5});
  EXPECT_EQ(LocalText(12, 5, 10), "New output");
}

TEST_F(SysopKeysTest, F8EndsTheCallWithTheFarewell) {
  session.doorTitle = "Vyndar Dralhune";
  PressSysop(SCAN_F1 + 7);
  // The sysop's ending counts as a normal one, hence code 0. GetInput does not return in this
  // case, so no Enter is queued for it.
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("Thank you for using"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Starbase BBS"), std::string::npos) << sent;
  std::ifstream log("VYNDAR.LOG");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("the sysop ended the call (F8)"), std::string::npos) << logged;
}

TEST_F(SysopKeysTest, NothingTheCallerSendsIsASysopKey) {
  // Makes this a PCBoard call, so that Alt-X would change the flag if the caller's bytes were
  // taken for it.
  session.dropFileKind = 1;
  // Escape sequences of Up, Down, F10, F5, F8, Alt-X, a PC extended key
  // (NUL + the scan code of Up), a lone ESC, then Enter.
  const std::string typed =
      std::string("\x1b[A\x1b[B\x1b[21~\x1b[15~\x1b[19~\x1bx") + '\0' + "H\x1b\r";
  line.Type(typed);
  const std::string answer = door.GetInput({});
  // ESC and NUL are dropped and the printable rest of each sequence stays as ordinary text: ESC [
  // A leaves "[A", and NUL H leaves "H".
  EXPECT_EQ(answer, "[A[B[21~[15~[19~xH");
  EXPECT_EQ(session.timeAdjust, 0);
  EXPECT_EQ(session.securityLevel, 30);
  EXPECT_EQ(session.pcbExitFlag, " ");
  EXPECT_EQ(session.inChat, 0);
  EXPECT_EQ(system.shellsRun, 0);
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(Sent().find("Sysop"), std::string::npos);
}

}  // namespace
}  // namespace vyndar
