// Whole visits through a real telnet server and client on loopback, as a
// sysop runs the door behind Debian's telnetd: the caller's telnet client
// on a terminal of its own (read through the independent emulator), telnetd
// with the door in place of the login program, the door on the
// pseudo-terminal telnetd gives it. telnetd ends the connection the moment
// the door ends, so a farewell the door has written but telnetd has not yet
// read is lost: the door waits until its terminal query, sent after the
// farewell, is answered. Each of the twenty calls is a test of its own, so
// that they run side by side.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/telnet_server.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto STEP = 10s;
const std::string FAREWELL = "Please wait while Starbase BBS reloads.";

class TelnetVisit : public ::testing::Test {
 protected:
  TelnetVisit() {
    // The login program telnetd runs: the door, started in its game
    // directory as a BBS starts it.
    testing::WriteFileBytes(login_, "#!/bin/sh\ncd '" + game_.Path().string() +
                                        "' && exec ./vyndar10 " + FaultGame::ConfigurationName() +
                                        " /FD\n");
    chmod(login_.c_str(), 0755);
  }

  void SetUp() override {
    if (!TelnetServer::Installed()) GTEST_SKIP() << "needs inetutils-telnetd and inetutils-telnet";
  }

  // The caller dials in; telnetd answers and starts the door.
  void Call() {
    caller_.emplace(PtyProgram{.path = TelnetServer::CLIENT,
                               .arguments = {"-8", "-E", "127.0.0.1", server_.PortText()}});
    ASSERT_TRUE(server_.ServeOne(login_, host_.Path().string(), STEP)) << caller_->ScreenText();
  }

  // The door reads the keys typed at the caller's terminal, which reach it
  // through the client and telnetd.
  void ToTheTitleMenu() {
    ASSERT_TRUE(caller_->WaitForText("Press SPACE to report to the bridge", STEP))
        << caller_->ScreenText();
    const std::optional<pid_t> door = Door();
    ASSERT_TRUE(door.has_value());
    caller_->ReadBy(*door, IdentityOf("/proc/" + std::to_string(*door) + "/fd/0"));
    ExpectKeyWait(*caller_);
    caller_->Send(" ");
    Expect(*caller_, "Start simulator");
  }

  // The door's process: the one process in the game directory.
  std::optional<pid_t> Door() const {
    const std::vector<pid_t> here = game_.ProcessesHere();
    if (here.size() != 1) return std::nullopt;
    return here.front();
  }

  // Whether the process ends within `timeout`, watched through a pidfd.
  static bool EndsWithin(pid_t process, std::chrono::milliseconds timeout) {
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (ended < 0) return true;  // gone already
    pollfd watch{ended, POLLIN, 0};
    const bool gone = poll(&watch, 1, static_cast<int>(timeout.count())) > 0;
    close(ended);
    return gone;
  }

  FaultGame game_;
  testing::TempDir host_;  // telnetd's own directory, with the login program
  const std::string login_ = host_.File("door-login");
  TelnetServer server_;
  std::optional<PtySession> caller_;
};

class TelnetFarewell : public TelnetVisit, public ::testing::WithParamInterface<int> {};

TEST_P(TelnetFarewell, TheCallerSeesTheFarewellBeforeTheConnectionCloses) {
  Call();
  ToTheTitleMenu();
  caller_->Send("Q");
  ASSERT_TRUE(caller_->WaitForText(FAREWELL, STEP)) << caller_->ScreenText();
  const Clock::time_point farewellSeen = Clock::now();
  EXPECT_NE(caller_->ScreenText().find("Thank you for using"), std::string::npos);
  ASSERT_TRUE(caller_->WaitForText("Connection closed by foreign host.", STEP))
      << caller_->ScreenText();
  // It stayed on the screen a while before the host took the line back.
  EXPECT_GE(Clock::now() - farewellSeen, 1500ms);
  EXPECT_TRUE(caller_->WaitForExit(STEP).has_value());
  EXPECT_NE(caller_->ScreenText().find(FAREWELL), std::string::npos) << caller_->ScreenText();
  EXPECT_TRUE(game_.DoorSysWrittenBack());
  EXPECT_TRUE(server_.Ended(STEP));
}

INSTANTIATE_TEST_SUITE_P(TwentyCalls, TelnetFarewell, ::testing::Range(1, 21));

TEST_F(TelnetVisit, ACallerWhoHangsUpEndsTheProgramWithinTwoSeconds) {
  Call();
  ToTheTitleMenu();
  const std::optional<pid_t> door = Door();
  ASSERT_TRUE(door.has_value());
  caller_->HangUp();
  EXPECT_TRUE(EndsWithin(*door, 2s));
  EXPECT_TRUE(game_.DoorSysWrittenBack());
}

// The caller's terminal does not answer the query after the farewell, so
// the door would wait for it to the end of its bound; the caller hangs up
// meanwhile, which ends the wait at once.
TEST_F(TelnetVisit, ACallerWhoHangsUpDuringTheFarewellEndsItAtOnce) {
  Call();
  ToTheTitleMenu();
  const std::optional<pid_t> door = Door();
  ASSERT_TRUE(door.has_value());
  caller_->AnswerQueries(false);
  caller_->Send("Q");
  ASSERT_TRUE(caller_->WaitForText(FAREWELL, STEP)) << caller_->ScreenText();
  caller_->HangUp();
  EXPECT_TRUE(EndsWithin(*door, 2s));
  EXPECT_TRUE(game_.DoorSysWrittenBack());
}

}  // namespace
}  // namespace vyndar::e2e
