// The console offered to the sysop's monitor, with the test as the
// monitor: first on one end of a socket pair handed to Attach, then
// through the node's monitor socket in a directory of its own.

#include "platform/linux/monitor_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/linux/monitor_protocol.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::TempDir;

// The monitor's end of a connection to the console.
class Monitor {
 public:
  explicit Monitor(int fd) : fd_(fd) {}
  ~Monitor() { Close(); }
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  void Types(std::string_view bytes) { SendPacket(fd_, MONITOR_KEYS, bytes); }
  void HasSize(int rows, int cols) {
    SendPacket(fd_, MONITOR_SIZE, std::to_string(rows) + " " + std::to_string(cols));
  }
  // The screen bytes received so far (the console sends before it
  // returns); a farewell is noted.
  std::string Screen() {
    std::string screen;
    pollfd input{fd_, POLLIN, 0};
    MonitorPacket packet;
    while (poll(&input, 1, 0) > 0 && ReceivePacket(fd_, packet) == PacketResult::Done) {
      if (packet.kind == MONITOR_SCREEN) screen += packet.body;
      if (packet.kind == MONITOR_FAREWELL) farewell = packet.body;
    }
    return screen;
  }
  std::string farewell;

 private:
  int fd_;
};

ScreenModel Replayed(const std::string& bytes) {
  ScreenModel terminal;
  terminal.Feed(bytes);
  return terminal;
}

bool Readable(int fd) {
  pollfd input{fd, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

class AttachedMonitor : public ::testing::Test {
 protected:
  AttachedMonitor() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) throw std::runtime_error("socketpair");
    console_.Attach(ends[0]);
    monitor_ = std::make_unique<Monitor>(ends[1]);
  }

  MonitorConsole console_;
  std::unique_ptr<Monitor> monitor_;
};

TEST_F(AttachedMonitor, IsShownTheWholeScreenOnAttachingThenTheChanges) {
  EXPECT_EQ(monitor_->Screen().substr(0, 8), "\x1b[0m\x1b[2J");
  console_.Write("\x1b[2;3H\x1b[1;37;41mHi");
  console_.Present();
  EXPECT_EQ(monitor_->Screen(), "\x1b[2;3H\x1b[0;1;37;41mHi");
  console_.Present();
  EXPECT_EQ(monitor_->Screen(), "");
}

TEST_F(AttachedMonitor, SeesTheStatusRows) {
  console_.Write("caller's screen");
  console_.Screen().Put(24, 1, "SysOp    Node 3", MakeAttribute(0, 7));
  console_.Screen().Put(25, 1, "Time left: 60", MakeAttribute(0, 7));
  console_.Present();
  const ScreenModel shown = Replayed(monitor_->Screen());
  EXPECT_EQ(shown.RowText(1).substr(0, 15), "caller's screen");
  EXPECT_EQ(shown.RowText(24).substr(0, 15), "SysOp    Node 3");
  EXPECT_EQ(shown.RowText(25).substr(0, 13), "Time left: 60");
  EXPECT_EQ(shown.At(24, 1).attr, MakeAttribute(0, 7));
}

TEST_F(AttachedMonitor, ASmallTerminalIsToldSoAndShownWhatFits) {
  monitor_->Screen();
  monitor_->HasSize(20, 70);
  console_.Screen().Put(25, 1, "status", 0x07);
  console_.ReadKey();
  const std::string shown = monitor_->Screen();
  EXPECT_NE(shown.find("Terminal 70x20 is smaller than 80x25"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[20;1Hstatus"), std::string::npos);  // row 25 at the bottom
}

TEST_F(AttachedMonitor, ItsTerminalsBytesAreTheSysopsKeys) {
  EXPECT_EQ(console_.ReadKey(), std::nullopt);
  monitor_->Types("a\x1b[A\x1b[21~\x7f\x1bx");
  EXPECT_EQ(console_.ReadKey(), Key::Character('a'));
  EXPECT_EQ(console_.ReadKey(), Key::Extended(SCAN_UP));
  EXPECT_EQ(console_.ReadKey(), Key::Extended(SCAN_F10));
  EXPECT_EQ(console_.ReadKey(), Key::Character('\b'));
  EXPECT_EQ(console_.ReadKey(), Key::Extended(SCAN_ALT_X));
  EXPECT_EQ(console_.ReadKey(), std::nullopt);
}

TEST_F(AttachedMonitor, ASequenceSplitBetweenPacketsIsOneKeyAndALoneEscapeIsEscape) {
  monitor_->Types("\x1b[");
  monitor_->Types("B");
  EXPECT_EQ(console_.ReadKey(), Key::Extended(SCAN_DOWN));
  monitor_->Types("\x1b");
  EXPECT_EQ(console_.ReadKey(), Key::Character('\x1b'));
}

TEST_F(AttachedMonitor, DiscardKeysDropsWhatIsWaiting) {
  monitor_->Types("abc");
  console_.DiscardKeys();
  EXPECT_EQ(console_.ReadKey(), std::nullopt);
}

TEST_F(AttachedMonitor, TheBeepGoesToTheMonitor) {
  monitor_->Screen();
  console_.Beep();
  EXPECT_EQ(monitor_->Screen(), "\a");
}

// The door waits on the keyboard handle: it wakes for the monitor's keys
// and stays asleep while nothing comes.
TEST_F(AttachedMonitor, TheKeyboardHandleIsReadableOnlyWhenTheMonitorSentSomething) {
  const int handle = console_.KeyboardHandle();
  ASSERT_GE(handle, 0);
  monitor_->Screen();
  EXPECT_FALSE(Readable(handle));
  monitor_->Types("k");
  EXPECT_TRUE(Readable(handle));
  EXPECT_EQ(console_.ReadKey(), Key::Character('k'));
  EXPECT_FALSE(Readable(handle));
}

TEST_F(AttachedMonitor, DetachingLeavesTheConsoleWithoutAMonitor) {
  monitor_->Close();
  EXPECT_EQ(console_.ReadKey(), std::nullopt);
  EXPECT_FALSE(console_.MonitorAttached());
  EXPECT_EQ(console_.KeyboardHandle(), -1);  // nothing offered, nobody attached
  console_.Write("still drawn in the model");
  console_.Present();
  EXPECT_EQ(console_.Screen().RowText(1).substr(0, 24), "still drawn in the model");
}

TEST_F(AttachedMonitor, ASecondMonitorIsSentAway) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  console_.Attach(ends[0]);
  Monitor second(ends[1]);
  EXPECT_EQ(second.Screen(), "");
  EXPECT_EQ(second.farewell, "Node 0 is being watched by another monitor.");
  monitor_->Types("z");
  EXPECT_EQ(console_.ReadKey(), Key::Character('z'));
}

TEST(MonitorConsole, TheEndOfTheSessionIsTheMonitorsFarewell) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  Monitor monitor(ends[1]);
  {
    MonitorConsole console;
    console.OfferToMonitor(4);  // in the current directory; removed again at the end
    console.Attach(ends[0]);
  }
  monitor.Screen();
  EXPECT_EQ(monitor.farewell, "The session on node 4 has ended.");
}

// A monitor that stops reading holds nothing up; once it reads again it
// catches up with the screen as it is then.
TEST(MonitorConsole, AMonitorThatFallsBehindCatchesUpWithTheCurrentScreen) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  const int smallBuffer = 4096;
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &smallBuffer, sizeof smallBuffer);
  MonitorConsole console;
  console.Attach(ends[0]);
  Monitor monitor(ends[1]);
  for (int frame = 0; frame < 200; ++frame) {
    const std::string row = std::to_string(frame % 23 + 1);
    console.Write("\x1b[2J\x1b[" + row + ";1Hframe " + std::to_string(frame));
    console.Present();
  }
  std::string shown;
  for (int turn = 0; turn < 20; ++turn) {
    shown += monitor.Screen();
    console.Present();
  }
  EXPECT_EQ(Replayed(shown), console.Screen());
}

class OfferedConsole : public ::testing::Test {
 protected:
  std::string SocketPath() const { return directory_.File("vyndar-monitor-3.sock"); }

  sockaddr_un Address() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, SocketPath().c_str());
    return address;
  }

  // A connection to the node's socket; -1 and errno when refused.
  int Connect() const {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    const sockaddr_un address = Address();
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    const int failure = errno;
    close(fd);
    errno = failure;
    return -1;
  }

  TempDir directory_;
};

TEST_F(OfferedConsole, ListensOnASocketOnlyItsOwnerMayUse) {
  MonitorConsole console(directory_.Path());
  EXPECT_EQ(console.KeyboardHandle(), -1);  // not yet offered
  console.OfferToMonitor(3);
  struct stat file {};
  ASSERT_EQ(lstat(SocketPath().c_str(), &file), 0);
  EXPECT_TRUE(S_ISSOCK(file.st_mode));
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  EXPECT_EQ(file.st_uid, geteuid());
  EXPECT_GE(console.KeyboardHandle(), 0);
}

TEST_F(OfferedConsole, AMonitorOfTheSameUserAttachesAndIsShownTheScreen) {
  MonitorConsole console(directory_.Path());
  console.OfferToMonitor(3);
  console.Write("Welcome, caller");
  Monitor monitor(Connect());
  EXPECT_TRUE(Readable(console.KeyboardHandle()));  // the door's wait wakes for it
  console.ReadKey();
  EXPECT_TRUE(console.MonitorAttached());
  EXPECT_EQ(Replayed(monitor.Screen()).RowText(1).substr(0, 15), "Welcome, caller");
  monitor.Types("y");
  EXPECT_EQ(console.ReadKey(), Key::Character('y'));
}

TEST_F(OfferedConsole, TheSocketGoesWithTheConsole) {
  {
    MonitorConsole console(directory_.Path());
    console.OfferToMonitor(3);
  }
  EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

TEST_F(OfferedConsole, ASocketLeftBehindByAKilledNodeIsTakenOver) {
  // As after SIGKILL or a change of program: the file stays, nobody listens.
  const int killed = socket(AF_UNIX, SOCK_SEQPACKET, 0);
  const sockaddr_un address = Address();
  ASSERT_EQ(bind(killed, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(killed);
  MonitorConsole console(directory_.Path());
  console.OfferToMonitor(3);
  EXPECT_GE(console.KeyboardHandle(), 0);
  Monitor monitor(Connect());
  console.ReadKey();
  EXPECT_TRUE(console.MonitorAttached());
}

TEST_F(OfferedConsole, ASocketOfANodeStillRunningIsLeftToIt) {
  MonitorConsole running(directory_.Path());
  running.OfferToMonitor(3);
  MonitorConsole sameNode(directory_.Path());
  sameNode.OfferToMonitor(3);
  EXPECT_EQ(sameNode.KeyboardHandle(), -1);
  EXPECT_TRUE(std::filesystem::exists(SocketPath()));
}

// A child process under another user id tries to attach. Needs root, to
// take the other user id.
class OtherUser : public OfferedConsole {
 protected:
  static constexpr uid_t NOBODY = 65534;

  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to connect under another user id";
  }

  // Forks a child that takes the other user id, connects and reports:
  // 0 attached and shown a screen, 1 refused at connect (EACCES), 2 sent
  // away with a farewell, 3 anything else. The console serves meanwhile.
  int ChildConnects(MonitorConsole& console) {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(3);
      const int fd = Connect();
      if (fd < 0) _exit(errno == EACCES ? 1 : 3);
      MonitorPacket packet;
      pollfd input{fd, POLLIN, 0};
      if (poll(&input, 1, 5000) <= 0 || ReceivePacket(fd, packet) != PacketResult::Done) _exit(3);
      _exit(packet.kind == MONITOR_SCREEN ? 0 : packet.kind == MONITOR_FAREWELL ? 2 : 3);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      pollfd keyboard{console.KeyboardHandle(), POLLIN, 0};
      poll(&keyboard, 1, 100);
      console.ReadKey();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
  }
};

TEST_F(OtherUser, CannotConnectThroughTheSocketsMode) {
  std::filesystem::permissions(directory_.Path(), std::filesystem::perms(0711));
  MonitorConsole console(directory_.Path());
  console.OfferToMonitor(3);
  EXPECT_EQ(ChildConnects(console), 1);
  EXPECT_FALSE(console.MonitorAttached());
}

// Were the socket's mode wider (a sysop's chmod, another umask), the
// check of the peer's user id still refuses.
TEST_F(OtherUser, IsRefusedByItsUserIdWhateverTheSocketsMode) {
  std::filesystem::permissions(directory_.Path(), std::filesystem::perms(0711));
  MonitorConsole console(directory_.Path());
  console.OfferToMonitor(3);
  std::filesystem::permissions(SocketPath(), std::filesystem::perms(0777));
  EXPECT_EQ(ChildConnects(console), 2);
  EXPECT_FALSE(console.MonitorAttached());
}

}  // namespace
}  // namespace vyndar
