// DoorExit: the farewell, the hang-up, the pending-error line and the end
// of the session.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// DoorExit ends a session by throwing SessionEnded, which Exit turns into the exit code. The door
// object outlives that, so a test can end several sessions in a row, as long as it resets what the
// last one left behind.
class DoorExitTest : public DoorTest {
 protected:
  void SetUp() override {
    DoorTest::SetUp();
    session.doorTitle = "Vyndar";
    // The blanks around the name must not reach the caller. The farewell is expected to say "Dark
    // Star" and to be centred on those 9 characters.
    session.bbsName = "  Dark Star ";
    session.firstName = "Kirk";
  }
  int Exit(CallEnd end) {
    return SessionEndCode([&] { door.DoorExit(end); });
  }
  // Reads in binary so that the CR LF pairs can be compared as written. A file that is not there
  // reads as an empty string, so absence needs a check of its own.
  static std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
};

TEST_F(DoorExitTest, FarewellOnAnAnsiTerminal) {
  EXPECT_EQ(Exit(CallEnd::Farewell), 0);
  // The columns centre each line on 80. "Thank you for using Vyndar" is 26 characters, and (80 -
  // 26) / 2 = 27. The second line has 36, which gives column 22, and the last blank goes right
  // behind it at 22 + 36 = 58.
  EXPECT_EQ(line.sent, "\r\n" + Esc("2;27f") + Esc("1;33;40m") + "Thank you for using " +
                           Esc("0m") + Esc("1;31;40m") + "Vyndar" + Esc("0m") + Esc("1;33;40m") +
                           Esc("0m") + "\r\n" + "\r\n" + Esc("4;22f") + Esc("1;36;40m") +
                           "Please wait while " + Esc("0m") + Esc("1;35;40m") + "Dark Star" +
                           Esc("0m") + Esc("1;36;40m") + " reloads." + Esc("0m") + Esc("4;58f") +
                           Esc("1;37;40m") + " " + Esc("0m") + "\r\n");
  EXPECT_EQ(line.closes, 1);
}

TEST_F(DoorExitTest, FarewellWithoutAnsiIsCentredWithBlanks) {
  session.ansiMode = 0;
  session.doorTitle = "ABCDEFGHIJKLMNOPQRST";
  Exit(CallEnd::Farewell);
  // Without ANSI the positions become blanks: 20 + 20 characters leave (80 - 40) / 2 = 20 in
  // front, and the 36 of the second line leave 22.
  EXPECT_EQ(line.sent, "\r\n" + std::string(20, ' ') + "Thank you for using ABCDEFGHIJKLMNOPQRST" +
                           "\r\n\r\n" + std::string(22, ' ') +
                           "Please wait while Dark Star reloads. \r\n");
}

TEST_F(DoorExitTest, CentringBlanksRoundHalvesToEven) {
  session.ansiMode = 0;
  // Length 21 gives (80 - 41) / 2 = 19.5, rounded to 20, while 23 gives 18.5, rounded to 18. The
  // pair tells halves-to-even from cutting off and from rounding up. At 70 the sum is negative,
  // and one blank remains.
  const std::pair<int, std::size_t> titleLengthToBlanks[] = {{20, 20}, {21, 20}, {22, 19},
                                                             {23, 18}, {58, 1},  {70, 1}};
  for (const auto& [length, blanks] : titleLengthToBlanks) {
    session.doorTitle = std::string(length, 'T');
    line.sent.clear();
    Exit(CallEnd::Farewell);
    // The 2 stands for the CR LF sent ahead of the blanks.
    EXPECT_EQ(line.sent.find("Thank"), 2 + blanks) << length;
  }
}

TEST_F(DoorExitTest, OnlyTheFarewellSaysFarewell) {
  const struct {
    CallEnd end;
    int exitCode;
    bool farewell;
  } cases[] = {
      {CallEnd::Farewell, 0, true}, {CallEnd::Silent, 0, false}, {CallEnd::HangUp, 62, false}};
  for (const auto& c : cases) {
    line.sent.clear();
    EXPECT_EQ(Exit(c.end), c.exitCode) << static_cast<int>(c.end);
    EXPECT_EQ(line.sent.find("Thank you for using") != std::string::npos, c.farewell)
        << static_cast<int>(c.end);
  }
}

// The farewell is seen through to the caller's screen: the line waits for
// it to arrive and holds it there 2 seconds, 3 at most in all, asking the
// terminal only when it understands ANSI. No other end waits.
TEST_F(DoorExitTest, TheFarewellIsSeenThroughToTheCallersScreen) {
  Exit(CallEnd::Farewell);
  ASSERT_EQ(line.lastScreens.size(), 1u);
  EXPECT_EQ(line.lastScreens[0].shownMs, 2000);
  EXPECT_EQ(line.lastScreens[0].mostMs, 3000);
  EXPECT_TRUE(line.lastScreens[0].askTerminal);
  // The wait has to come after the last words are sent, or the caller could lose them when the
  // line closes.
  EXPECT_THAT(line.lastScreens[0].sentBefore, HasSubstr("reloads."));
  EXPECT_EQ(line.closes, 1);

  session.ansiMode = 0;
  Exit(CallEnd::Farewell);
  ASSERT_EQ(line.lastScreens.size(), 2u);
  EXPECT_FALSE(line.lastScreens[1].askTerminal);

  // Neither these two ends nor the local farewell below may add a wait, so the count stays at the
  // 2 from above.
  for (const CallEnd end : {CallEnd::Silent, CallEnd::HangUp}) Exit(end);
  session.localOnly = 1;
  Exit(CallEnd::Farewell);
  EXPECT_EQ(line.lastScreens.size(), 2u);
}

TEST_F(DoorExitTest, HangUpLowersAndRaisesDtrAndSendsAth1) {
  // The minutes used count from the logon: 720 - 705 = 15. Counted from doorStartMinute, which is
  // 720 here, they would be 0.
  session.logonMinute = 12 * 60 - 15;  // the caller logged on 15 minutes ago
  EXPECT_EQ(Exit(CallEnd::HangUp), 62);
  EXPECT_EQ(line.sent, "\r\n" + Esc("2;1f") + Esc("1;36;40m") + "Minutes Used: 15" + Esc("0m") +
                           "\r\n\r\n" + Esc("4;1f") + Esc("1;32;40m") +
                           "Thanks for calling, Kirk!" + Esc("0m") + "\r\n" + "ATH1\r\n");
  // The watch goes off before DTR drops, since lowering DTR is what makes a modem give up its
  // carrier. DTR then stays low from second 2 to second 4.
  EXPECT_THAT(line.events, ElementsAre("watch off@0", "DTR off@2", "DTR on@4"));
  EXPECT_EQ(clock.waitedMs, 8000);
  EXPECT_EQ(session.hangUp, 1);
}

TEST_F(DoorExitTest, TheModemHearsAth1AfterSixSeconds) {
  std::vector<std::string> sentAtWait;
  // The hook runs before a wait is counted, so entry 2 holds what was sent when the third wait
  // began, and entry 3 what was sent by the fourth.
  clock.atEachWait = [&] { sentAtWait.push_back(line.sent); };
  Exit(CallEnd::HangUp);
  ASSERT_EQ(sentAtWait.size(), 4u);
  EXPECT_THAT(sentAtWait[2], Not(HasSubstr("ATH1")));
  EXPECT_THAT(sentAtWait[3], EndsWith("ATH1\r\n"));
}

TEST_F(DoorExitTest, HangUpExitCodeByDropFileKind) {
  session.localOnly = 1;
  const std::pair<int16_t, int> kindToCode[] = {{4, 1}, {8, 1}, {5, 62}, {9, 62}};
  for (const auto& [kind, code] : kindToCode) {
    session.dropFileKind = kind;
    session.dropFilePath = kind == 4 ? "CALLINFO.BBS" : "USERINFO.DAT";
    // A hang-up can leave this at 1, so it is cleared for the next kind.
    session.hangUp = 0;
    EXPECT_EQ(Exit(CallEnd::HangUp), code) << "kind " << kind;
  }
}

TEST_F(DoorExitTest, HangUpInALocalSessionLeavesTheLineAlone) {
  session.localOnly = 1;
  session.logonMinute = 12 * 60;  // the sysop began just now
  EXPECT_EQ(Exit(CallEnd::HangUp), 62);
  EXPECT_TRUE(line.events.empty());
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(clock.waitedMs, 0);
  EXPECT_EQ(line.closes, 0);
  // The blank after the 0 is part of the check: it shows that no further digit follows.
  EXPECT_EQ(console.Screen().RowText(2).substr(0, 16), "Minutes Used: 0 ");
  EXPECT_EQ(console.Screen().RowText(4).substr(0, 25), "Thanks for calling, Kirk!");
}

TEST_F(DoorExitTest, ALocalCommandLineEndsWithoutFarewellOrWriteBack) {
  // The command line makes the difference here. The test above is local too, but without this word
  // it ends with 62 and the thanks for calling.
  session.commandLine = "LOCAL";
  session.localOnly = 1;
  session.dropFileKind = 3;
  session.dropFilePath = "DOOR.SYS";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the door could touch it.
  std::ofstream("DOOR.SYS") << "as the BBS wrote it\r\n";
  console.Screen().SetCursor(5, 1);

  EXPECT_EQ(Exit(CallEnd::HangUp), 0);
  EXPECT_EQ(FileText("DOOR.SYS"), "as the BBS wrote it\r\n");
  EXPECT_EQ(console.Screen().RowText(6).substr(0, 21), "Returning you to DOS ");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(session.hangUp, 0);
}

TEST_F(DoorExitTest, APendingErrorIsLogged) {
  session.pendingErrorCode = 53;
  session.pendingErrorLocation = 30;
  Exit(CallEnd::Silent);
  // Date and time come from the fake clock, which still stands at its start because a silent end
  // does not wait.
  EXPECT_EQ(FileText("VOZIZO.ERR"),
            "VedeDerav: ERROR #  53  AT LINE  30  ON 12-22-2026 AT 12:00:00\r\n");
}

TEST_F(DoorExitTest, NoErrorPendingWritesNoLog) {
  Exit(CallEnd::Silent);
  // Not even an empty log may appear.
  EXPECT_FALSE(std::filesystem::exists("VOZIZO.ERR"));
}

TEST_F(DoorExitTest, ALocalSessionIsNotClosedOnTheLine) {
  session.localOnly = 1;
  Exit(CallEnd::Farewell);
  EXPECT_EQ(line.closes, 0);
  EXPECT_EQ(Sent(), "");
}

}  // namespace
}  // namespace vyndar
