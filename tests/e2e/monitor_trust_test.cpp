// The sysop's monitor among hostile neighbours: a local user who puts a
// fake node's socket where the monitor might look (the current directory,
// a game directory others may write, or a socket of his own moved into the
// game directory) never gets to show the sysop a screen or read his keys.
// The game and the monitor run as the door's user, the fake node as the
// neighbour.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;
constexpr const char* FAKE_SCREEN = "FAKE NODE SCREEN";

void ChownAll(const fs::path& top, const testing::TestUser& user) {
  ::lchown(top.c_str(), user.uid, user.gid);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    ::lchown(entry.path().c_str(), user.uid, user.gid);
  }
}

// The neighbour's fake node: a socket anyone may connect to, which shows a
// fake screen to whoever connects and notes in a pipe each connection ('c')
// and each packet of keys ('k').
class FakeNode {
 public:
  FakeNode(const testing::TestUser& neighbour, const fs::path& socketPath) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(report_) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      testing::BecomeUser(neighbour);
      ::close(ready[0]);
      Serve(socketPath, ready[1]);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(report_[1]);
    char byte = 0;
    if (::read(ready[0], &byte, 1) != 1) throw std::runtime_error("the fake node did not start");
    ::close(ready[0]);
  }
  ~FakeNode() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(report_[0]);
  }
  FakeNode(const FakeNode&) = delete;
  FakeNode& operator=(const FakeNode&) = delete;

  // What the fake node has noted so far.
  std::string Report() {
    std::string noted;
    pollfd input{report_[0], POLLIN, 0};
    char buffer[64];
    while (::poll(&input, 1, 200) > 0) {
      const ssize_t n = ::read(report_[0], buffer, sizeof buffer);
      if (n <= 0) break;
      noted.append(buffer, static_cast<std::size_t>(n));
    }
    return noted;
  }

 private:
  void Serve(const fs::path& socketPath, int ready) {
    ::umask(0);
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0) {
      ::_exit(1);
    }
    ::write(ready, "r", 1);
    while (true) {
      const int connection = ::accept(listener, nullptr, nullptr);
      if (connection < 0) continue;
      ::write(report_[1], "c", 1);
      const std::string screen = std::string("s\x1b[2J\x1b[H") + FAKE_SCREEN;
      ::send(connection, screen.data(), screen.size(), MSG_NOSIGNAL);
      char packet[1024];
      pollfd input{connection, POLLIN, 0};
      while (::poll(&input, 1, 5000) > 0) {
        const ssize_t n = ::recv(connection, packet, sizeof packet, 0);
        if (n <= 0) break;
        if (packet[0] == 'k') ::write(report_[1], "k", 1);
      }
      ::close(connection);
    }
  }

  pid_t pid_ = -1;
  int report_[2] = {-1, -1};
};

class MonitorTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    door_ = testing::LookUpTestUser(testing::DOOR_USER);
    neighbour_ = testing::LookUpTestUser(testing::NEIGHBOUR_USER);
    if (::geteuid() != 0 || !door_ || !neighbour_) {
      GTEST_SKIP() << "needs root and the users " << testing::DOOR_USER << " and "
                   << testing::NEIGHBOUR_USER << " (scripts/test creates them when run as root)";
    }
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    testing::WriteFileBytes(game_.File("DOOR.SYS"),
                            "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\n"
                            "JAMES KIRK\r\nRiverside\r\n\r\n\r\n\r\n30\r\n1\r\n01-01-26\r\n"
                            "3600\r\n60\r\nGR\r\n24\r\n");
    ChownAll(game_.Path(), *door_);
    fs::permissions(game_.Path(), fs::perms(0755));
    ChownAll(neighbours_.Path(), *neighbour_);
    fs::permissions(neighbours_.Path(), fs::perms(0755));
  }

  PtyProgram AsDoorUser(const std::string& program, std::vector<std::string> arguments,
                        const fs::path& directory) const {
    std::vector<std::string> words = {"--reuid=" + std::to_string(door_->uid),
                                      "--regid=" + std::to_string(door_->gid), "--clear-groups",
                                      program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return {.path = "/usr/bin/setpriv",
            .arguments = words,
            .workingDirectory = directory.string(),
            .environment = {"VYNDAR_SEED=7"}};
  }
  // The sysop's monitor of node 1, started where the neighbour's files are.
  PtyProgram Monitor() const {
    PtyProgram monitor = AsDoorUser(game_.File("vyndar-monitor"), {"1"}, neighbours_.Path());
    monitor.rows = 25;
    monitor.charset = Charset::Utf8;
    return monitor;
  }

  std::optional<testing::TestUser> door_;
  std::optional<testing::TestUser> neighbour_;
  testing::TempDir game_;
  testing::TempDir neighbours_;
};

TEST_F(MonitorTrustTest, ASocketInTheCurrentDirectoryIsNotLookedAt) {
  FakeNode fake(*neighbour_, neighbours_.Path() / "vyndar-monitor-1.sock");
  PtySession caller(AsDoorUser(game_.File("vyndar10"), {"DOOR.CFG", "/FD"}, game_.Path()));
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");

  PtySession sysop(Monitor());
  Expect(sysop, "Start simulator");
  ExpectKeyWait(caller);
  sysop.Send("\x1b[A");  // a key, which only the real node may have
  ASSERT_TRUE(sysop.WaitForText("HOME=Help", STEP)) << sysop.ScreenText();
  EXPECT_EQ(sysop.ScreenText().find(FAKE_SCREEN), std::string::npos);
  EXPECT_EQ(fake.Report(), "");
  sysop.Send("\x1d");
  EXPECT_EQ(sysop.WaitForExit(STEP), 0);
}

TEST_F(MonitorTrustTest, AGameDirectoryOthersMayWriteIsRefused) {
  fs::permissions(game_.Path(), fs::perms(0777));
  FakeNode fake(*neighbour_, game_.Path() / "vyndar-monitor-1.sock");
  PtySession sysop(Monitor());
  EXPECT_EQ(sysop.WaitForExit(STEP), 1);
  EXPECT_NE(sysop.ScreenText().find("Refused: other users may write the game directory"),
            std::string::npos)
      << sysop.ScreenText();
  EXPECT_EQ(sysop.ScreenText().find(FAKE_SCREEN), std::string::npos);
  EXPECT_EQ(fake.Report(), "");
}

TEST_F(MonitorTrustTest, ASocketServedByAnotherUserIsRefused) {
  // The neighbour's socket, moved into the game directory (only root could):
  // the directory is right, the server is not.
  FakeNode fake(*neighbour_, neighbours_.Path() / "vyndar-monitor-1.sock");
  fs::rename(neighbours_.Path() / "vyndar-monitor-1.sock", game_.Path() / "vyndar-monitor-1.sock");
  PtySession sysop(Monitor());
  EXPECT_EQ(sysop.WaitForExit(STEP), 1);
  EXPECT_NE(sysop.ScreenText().find("Refused: node 1 is served by another user (uid " +
                                    std::to_string(neighbour_->uid) + ")."),
            std::string::npos)
      << sysop.ScreenText();
  EXPECT_EQ(sysop.ScreenText().find(FAKE_SCREEN), std::string::npos);
  EXPECT_EQ(fake.Report().find('k'), std::string::npos);
}

}  // namespace
}  // namespace vyndar::e2e
