// A whole visit through the real programs, the caller on a line of their
// own and the sysop at the front end's terminal: the front end, a mission,
// the front end again, a second mission, and the way out. The visit is one
// session across the four changes of program: the minutes used in every
// program count, the five minutes the sysop gives in the front end and the
// level he raises there are still there in the simulator and in the
// written-back DOOR.SYS, and the monochrome caller who took colour is asked
// once and sees the simulator in colour.
//
// libfaketime moves the programs' clocks on (all of them, the monotonic one
// too) as the test writes the offset into a file: minutes pass in a moment.
// Each step is two minutes, well within the keyboard time-out, and a key
// follows it, as a caller's would.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto STEP = 10s;
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
constexpr int MINUTES_AT_START = 60;
constexpr int LEVEL_AT_START = 10;

class VisitTest : public ::testing::Test {
 protected:
  VisitTest() {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(9) = "JAMES KIRK";
    lines.at(14) = std::to_string(LEVEL_AT_START);
    lines.at(18) = std::to_string(MINUTES_AT_START);
    lines.at(19) = "NG";  // monochrome
    testing::WriteFileBytes(game_.File("DOOR.SYS"), JoinedLines(lines));
    MoveClockTo(0);
  }

  // The programs' clocks from now on: `minutes` ahead of the real time. The
  // file is replaced whole: libfaketime reads it at every clock reading,
  // and an empty one would be the real time.
  void MoveClockTo(int minutes) {
    testing::WriteFileBytes(game_.File("faketime.next"), "+" + std::to_string(minutes * 60));
    fs::rename(game_.File("faketime.next"), game_.File("faketime.offset"));
  }

  void Start() {
    caller_.emplace(PtyTerminal{});
    sysop_.emplace(
        PtyProgram{.path = game_.File("vyndar10"),
                   .arguments = {"DOOR.CFG"},
                   .workingDirectory = game_.Path().string(),
                   .environment = {"VYNDAR_SEED=7", "VYNDAR_LINE=" + caller_->DeviceName(),
                                   std::string("LD_PRELOAD=") + VYNDAR_FAKETIME,
                                   "FAKETIME_TIMESTAMP_FILE=" + game_.File("faketime.offset"),
                                   "FAKETIME_NO_CACHE=1"},
                   .rows = 25,
                   .charset = Charset::Utf8});
    caller_->ReadBy(*sysop_);
  }

  // Waits until `done` holds, reading both screens meanwhile.
  template <typename Done>
  bool Until(Done done, std::chrono::milliseconds within = STEP) {
    const auto deadline = SteadyClock::now() + within;
    while (!done()) {
      if (SteadyClock::now() >= deadline) return false;
      std::this_thread::sleep_for(10ms);
      caller_->ReadPending();
      sysop_->ReadPending();
    }
    return true;
  }
  bool Shows(const std::string& text, std::chrono::milliseconds within) {
    return Until([&] { return caller_->ScreenText().find(text) != std::string::npos; }, within);
  }
  bool CallerSees(const std::string& text) { return Shows(text, STEP); }
  // Until the program waits for the caller's next key, reading both screens.
  void AwaitKeyWait() {
    ASSERT_TRUE(caller_->WaitForKeyWait(STEP)) << caller_->ReaderState() << "\n"
                                               << caller_->ScreenText();
  }
  // Waits for the text, then until the program waits for a key.
  void See(const std::string& text) {
    ASSERT_TRUE(CallerSees(text)) << "waiting for " << text << "\n" << caller_->ScreenText();
    AwaitKeyWait();
  }

  // A number shown on a screen; -1 for anything else.
  static int NumberIn(const std::string& text) {
    const std::size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::atoi(text.c_str() + digits);
  }
  // Sends the keys, then waits until the program has taken them and waits
  // for the next key.
  void SendAndSettle(const std::string& keys) {
    caller_->Send(keys);
    AwaitKeyWait();
  }

  // Minutes left on the sysop's status line (row 25, ending in column 73).
  int SysopMinutesLeft() const { return NumberIn(sysop_->Text(25, 70, 4)); }
  bool SysopShowsMinutesLeft(int minutes) {
    return Until([&] { return SysopMinutesLeft() == minutes; });
  }
  // Minutes left on the bridge (row 22, from column 31).
  int BridgeMinutesLeft() const { return NumberIn(caller_->Text(22, 31, 4)); }

  // At the title menu: the clock on by `minutes` in steps of two, each
  // followed by R (the menu drawn again, with the status line).
  void SpendAtTheTitleMenu(int fromMinute, int minutes) {
    for (int minute = fromMinute + 2; minute <= fromMinute + minutes; minute += 2) {
      MoveClockTo(minute);
      SendAndSettle("R");
    }
  }

  // On the bridge: the clock on by two minutes, and the mission given up;
  // the front end's intro and title menu follow. The jump ends the turn's
  // key wait when the program next looks at the clock; a crew report of
  // that turn may take the first Q.
  void SpendOnTheBridgeAndGiveUp(int toMinute) {
    SendAndSettle(" ");  // the first report read
    MoveClockTo(toMinute);
    const std::string gameOver = "G  A  M  E         O  V  E  R";
    for (int tries = 0; tries < 3 && caller_->ScreenText().find(gameOver) == std::string::npos;
         ++tries) {
      SendAndSettle("Q");
      if (HasFatalFailure()) return;
    }
    See(gameOver);
    caller_->Send(" ");
    See("Press SPACE to report to the bridge");
    caller_->Send(" ");
    See("Start simulator");
  }

  testing::TempDir game_;
  std::optional<PtySession> caller_;
  std::optional<PtySession> sysop_;
};

TEST_F(VisitTest, TheCallersMinutesAndTheSysopsChangesCountAcrossTheWholeVisit) {
#ifndef VYNDAR_FAKETIME
  GTEST_SKIP() << "libfaketime is not installed (scripts/test installs it)";
#else
  Start();
  See("Type Y to switch to Color");
  caller_->Send("Y");
  See("Press SPACE to report to the bridge");
  caller_->Send(" ");
  See("Start simulator");
  ASSERT_TRUE(SysopShowsMinutesLeft(MINUTES_AT_START)) << sysop_->Row(25);

  // Ten minutes in the front end; the sysop gives fifteen and two levels.
  SpendAtTheTitleMenu(0, 10);
  EXPECT_TRUE(SysopShowsMinutesLeft(50)) << sysop_->Row(25);
  sysop_->Send("\x1b[A\x1b[A\x1b[A\x1b[C\x1b[C");  // Up three times, Right twice
  EXPECT_TRUE(SysopShowsMinutesLeft(65)) << sysop_->Row(25);
  EXPECT_TRUE(Until([&] { return sysop_->Row(25).find("Sec(0)=12") != std::string::npos; }))
      << sysop_->Row(25);

  // The simulator goes on with the visit, in colour.
  ASSERT_EQ(ToTheBridge(*caller_), "");
  EXPECT_EQ(BridgeMinutesLeft(), 65) << caller_->Row(22);
  EXPECT_EQ(caller_->Cell(23, 9).fg, 13) << "the first report in light magenta";
  EXPECT_TRUE(SysopShowsMinutesLeft(65)) << sysop_->Row(25);
  EXPECT_NE(sysop_->Row(25).find("Sec(0)=12"), std::string::npos) << sysop_->Row(25);
  SpendOnTheBridgeAndGiveUp(12);
  if (HasFatalFailure()) return;

  // The front end again: the colour question is not asked a second time,
  // and the twelve minutes so far count.
  const std::string& received = caller_->Received();
  const std::size_t asked = received.find("Type Y to switch to Color");
  EXPECT_EQ(received.find("Type Y to switch to Color", asked + 1), std::string::npos);
  EXPECT_TRUE(SysopShowsMinutesLeft(63)) << sysop_->Row(25);

  // A second mission goes on counting.
  SpendAtTheTitleMenu(12, 2);
  ASSERT_EQ(ToTheBridge(*caller_), "");
  EXPECT_EQ(BridgeMinutesLeft(), 61) << caller_->Row(22);
  SpendOnTheBridgeAndGiveUp(16);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(SysopShowsMinutesLeft(59)) << sysop_->Row(25);

  caller_->Send("Q");
  See("to Continue");
  caller_->Send("\r");
  EXPECT_TRUE(CallerSees("Thank you for using"));
  EXPECT_EQ(sysop_->WaitForExit(STEP), 0);

  const std::vector<std::string> doorSys =
      TextLines(testing::ReadFileBytes(game_.File("DOOR.SYS")));
  ASSERT_GE(doorSys.size(), 20u);
  EXPECT_EQ(doorSys[14], std::to_string(LEVEL_AT_START + 2));
  EXPECT_EQ(doorSys[17], std::to_string(59 * 60));
  EXPECT_EQ(doorSys[18], "59");
  EXPECT_EQ(doorSys[19], "NG");  // the caller's own setting goes back
  const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game_.File("VYNDAR.LOG")));
  ASSERT_EQ(log.size(), 6u);  // five program starts, one end
  EXPECT_NE(log[4].find("vyndar10 node 1 start:"), std::string::npos) << log[4];
  EXPECT_NE(log[4].find("the visit goes on"), std::string::npos) << log[4];
  EXPECT_NE(log[5].find("end: farewell"), std::string::npos) << log[5];
#endif
}

}  // namespace
}  // namespace vyndar::e2e
