// The caller goes at every kind of point of a session: the line hangs up
// (the terminal closed), or the host sends SIGHUP or SIGTERM, which the
// door takes for the same loss of carrier. Whatever the point, the program
// ends within 2 seconds, the drop file is written back, nothing of the
// session is left in the game directory but its log line (no hand-off file,
// temporary file, lock or socket), and no process is left running there.
// A mission the call ends goes into the score files, as not completed.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto STEP = 10s;
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
const std::string EMPTY_PLACE = "0,\"None\",\"\",\"\"\r\n";

enum class Point { TitleMenu, ShipNamePrompt, MidMission, HelpPage, Chat };
enum class Fault { LineHangsUp, Sighup, Sigterm };

std::string NameOf(Point point) {
  switch (point) {
    case Point::TitleMenu: return "AtTheTitleMenu";
    case Point::ShipNamePrompt: return "AtTheShipNamePrompt";
    case Point::MidMission: return "InTheMiddleOfAMission";
    case Point::HelpPage: return "OnAHelpPage";
    case Point::Chat: return "InTheSysopsChat";
  }
  return "";
}

std::string NameOf(Fault fault) {
  switch (fault) {
    case Fault::LineHangsUp: return "TheLineHangsUp";
    case Fault::Sighup: return "Sighup";
    case Fault::Sigterm: return "Sigterm";
  }
  return "";
}

void PrintTo(Point point, std::ostream* out) { *out << NameOf(point); }
void PrintTo(Fault fault, std::ostream* out) { *out << NameOf(fault); }

class CallerGoesTest : public ::testing::TestWithParam<std::tuple<Point, Fault>> {
 protected:
  Point point() const { return std::get<0>(GetParam()); }
  Fault fault() const { return std::get<1>(GetParam()); }
  bool InTheSimulator() const { return point() == Point::MidMission || point() == Point::HelpPage; }

  // Starts the program the point is in and plays up to the point.
  void ReachThePoint() {
    const bool inTheSimulator = InTheSimulator();
    if (inTheSimulator) {
      game_.PutHandOff();
      // The caller has flown before, in another ship.
      std::string table =
          "\"HISCORES.LST\"\r\n0,\"Captain James Kirk\",\"U.S.S. Saratoga\",\"Yes\"\r\n";
      for (int place = 2; place <= 10; ++place) table += EMPTY_PLACE;
      testing::WriteFileBytes(game_.File("Mscore.dat"), table);
    }
    filesAtStart_ = game_.Files();
    caller_.emplace(inTheSimulator ? game_.Simulator() : game_.FrontEnd());
    if (inTheSimulator) {
      Expect(*caller_, FIRST_REPORT);
      SendAndSettle(*caller_, " ");  // the report read
    } else {
      Expect(*caller_, "Press SPACE to report to the bridge");
      caller_->Send(" ");
      Expect(*caller_, "Start simulator");
    }
    switch (point()) {
      case Point::TitleMenu: break;
      case Point::ShipNamePrompt:
        caller_->Send("S");
        Expect(*caller_, "What rank do you hold?");
        caller_->Send("C");
        Expect(*caller_, "What shall we name your ship?");
        caller_->Send("Reli");
        Expect(*caller_, "Reli");
        break;
      case Point::MidMission:
        caller_->Send("S");  // shields up: a turn of the mission
        Expect(*caller_, "Tactical: Shields raised, sir.");
        break;
      case Point::HelpPage:
        caller_->Send("?");
        Expect(*caller_, "Training Manual");
        break;
      case Point::Chat:
        sysop_.emplace(PtyProgram{.path = game_.File("vyndar-monitor"),
                                  .arguments = {"1"},
                                  .workingDirectory = elsewhere_.Path().string(),
                                  .rows = 25,
                                  .charset = Charset::Utf8});
        Expect(*sysop_, "Start simulator");
        ExpectKeyWait(*caller_);
        sysop_->Send("\x1b[21~");  // F10
        Expect(*caller_, "Sysop CHAT active at");
        sysop_->Send("Still there?");
        Expect(*caller_, "Still there?");
        break;
    }
  }

  void InjectTheFault() {
    switch (fault()) {
      case Fault::LineHangsUp: caller_->HangUp(); break;
      case Fault::Sighup: kill(caller_->Pid(), SIGHUP); break;
      case Fault::Sigterm: kill(caller_->Pid(), SIGTERM); break;
    }
  }

  FaultGame game_;
  testing::TempDir elsewhere_;
  std::set<std::string> filesAtStart_;
  std::optional<PtySession> caller_;
  std::optional<PtySession> sysop_;
};

TEST_P(CallerGoesTest, TheSessionEndsAtOnceWithTheDropFileWrittenBackAndNothingLeft) {
  ReachThePoint();
  if (HasFatalFailure()) return;
  InjectTheFault();

  EXPECT_EQ(caller_->WaitForExit(2s), std::optional<int>(0)) << caller_->ScreenText();
  EXPECT_TRUE(game_.DoorSysWrittenBack())
      << testing::ReadFileBytes(game_.File(game_.DoorSysName()));
  if (InTheSimulator()) {
    EXPECT_EQ(game_.Files(), With(filesAtStart_, {"VYNDAR.LOG", "HISCORES.LST", "Mscore.dat.lock"},
                                  {"NODE1.map"}));
    const std::string table = testing::ReadFileBytes(game_.File("Mscore.dat"));
    EXPECT_EQ(table.find("\r\n0,\"Captain James Kirk\",\"U.S.S. Kestrel\",\"No \"\r\n"), 14u)
        << table;
  } else {
    EXPECT_EQ(game_.Files(), With(filesAtStart_, {"VYNDAR.LOG"}, {"NODE1.map"}));
  }
  EXPECT_EQ(game_.ProcessesLeftHere(), "");
  const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game_.File("VYNDAR.LOG")));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("end: carrier loss"), std::string::npos) << log.back();
  if (sysop_) {
    EXPECT_TRUE(sysop_->WaitForText("The session on node 1 has ended.", STEP))
        << sysop_->ScreenText();
    EXPECT_TRUE(sysop_->WaitForExit(STEP).has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPointAndWay, CallerGoesTest,
    ::testing::Combine(::testing::Values(Point::TitleMenu, Point::ShipNamePrompt, Point::MidMission,
                                         Point::HelpPage, Point::Chat),
                       ::testing::Values(Fault::LineHangsUp, Fault::Sighup, Fault::Sigterm)),
    [](const auto& info) {
      return NameOf(std::get<0>(info.param)) + "_" + NameOf(std::get<1>(info.param));
    });

// The other signals hosts and sysops send to stop a door (an interrupt,
// quit, a user signal, an alarm) end the call as SIGTERM does: at once, the
// drop file written back, the session's end logged.
TEST(OtherStopSignals, EndTheCallAsSigtermDoes) {
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(signalNumber));
    FaultGame game;
    PtySession caller(game.FrontEnd());
    Expect(caller, "Press SPACE to report to the bridge");
    caller.Send(" ");
    Expect(caller, "Start simulator");
    kill(caller.Pid(), signalNumber);
    EXPECT_EQ(caller.WaitForExit(2s), std::optional<int>(0));
    EXPECT_TRUE(game.DoorSysWrittenBack());
    const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game.File("VYNDAR.LOG")));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("end: carrier loss"), std::string::npos) << log.back();
  }
}

}  // namespace
}  // namespace vyndar::e2e
