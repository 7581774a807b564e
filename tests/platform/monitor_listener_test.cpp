// The node's monitor socket across the session's life: a queue as long as
// the system allows, the socket handed from one program to the next, and a
// session that calls itself the same node kept off a socket still served.

#include "platform/linux/monitor_listener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/monitor_console.h"
#include "tests/platform/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::ScopedEnvironment;
using testing::TempDir;

class MonitorSocket : public ::testing::Test {
 protected:
  std::string SocketPath() const { return directory_.File("vyndar-monitor-3.sock"); }

  sockaddr_un Address() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, SocketPath().c_str());
    return address;
  }

  // A connection that does not wait; -1 when refused or the queue is full.
  int ConnectWithoutWaiting() const {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0);
    const sockaddr_un address = Address();
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
  }

  // What an earlier program of the session leaves behind as it starts the
  // next one: its listening socket at the path, open, named in the
  // environment.
  int EarlierProgramsSocket(const std::string& path) const {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 8) != 0) {
      throw std::runtime_error("cannot listen at " + path);
    }
    return fd;
  }
  static std::string Named(int fd, const std::string& path) {
    struct stat file {};
    lstat(path.c_str(), &file);
    return std::to_string(fd) + " " + std::to_string(file.st_dev) + " " +
           std::to_string(file.st_ino);
  }

  TempDir directory_;
};

TEST_F(MonitorSocket, QueuesAsManyMonitorsAsTheSystemAllows) {
  int systemLimit = 4096;
  std::ifstream("/proc/sys/net/core/somaxconn") >> systemLimit;
  const int tries = std::min(100, systemLimit);
  MonitorListener listener;
  ASSERT_EQ(listener.Listen(directory_.Path(), 3), ListenResult::Listening);
  std::vector<int> queued;
  for (int attempt = 0; attempt < tries; ++attempt) {
    const int fd = ConnectWithoutWaiting();
    if (fd >= 0) queued.push_back(fd);
  }
  EXPECT_EQ(static_cast<int>(queued.size()), tries);
  for (const int fd : queued) close(fd);
}

TEST_F(MonitorSocket, GoesOnToTheNextProgramOfTheSession) {
  MonitorListener listener;
  ASSERT_EQ(listener.Listen(directory_.Path(), 3), ListenResult::Listening);
  EXPECT_EQ(fcntl(listener.Handle(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(getenv(MONITOR_LISTENER_VARIABLE), nullptr);

  listener.HandOnToNextProgram();
  EXPECT_EQ(fcntl(listener.Handle(), F_GETFD) & FD_CLOEXEC, 0);
  ASSERT_NE(getenv(MONITOR_LISTENER_VARIABLE), nullptr);
  EXPECT_EQ(getenv(MONITOR_LISTENER_VARIABLE), Named(listener.Handle(), SocketPath()));

  // The other program could not be started: this one keeps its socket.
  listener.KeepFromNextProgram();
  EXPECT_EQ(fcntl(listener.Handle(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(getenv(MONITOR_LISTENER_VARIABLE), nullptr);
}

TEST_F(MonitorSocket, TheNextProgramServesTheSocketTheEarlierOneHandedOn) {
  const int earlier = EarlierProgramsSocket(SocketPath());
  const int waiting = ConnectWithoutWaiting();  // a monitor, during the change of program
  ASSERT_GE(waiting, 0);
  ScopedEnvironment named(MONITOR_LISTENER_VARIABLE, Named(earlier, SocketPath()));

  MonitorListener listener;
  ASSERT_EQ(listener.Listen(directory_.Path(), 3), ListenResult::Listening);
  EXPECT_EQ(listener.Handle(), earlier);
  EXPECT_EQ(fcntl(earlier, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(getenv(MONITOR_LISTENER_VARIABLE), nullptr);
  const int accepted = listener.Accept();
  EXPECT_GE(accepted, 0);  // the monitor that waited meanwhile
  close(accepted);
  close(waiting);
}

TEST_F(MonitorSocket, ADescriptorTheVariableNamesIsTakenOnlyWhenItIsTheNodesSocket) {
  // Standard input, say: not a listening socket, so neither taken nor closed.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  {
    ScopedEnvironment named(MONITOR_LISTENER_VARIABLE, std::to_string(pipeEnds[0]) + " 1 2");
    MonitorListener listener;
    ASSERT_EQ(listener.Listen(directory_.Path(), 3), ListenResult::Listening);
    EXPECT_NE(listener.Handle(), pipeEnds[0]);
    EXPECT_NE(fcntl(pipeEnds[0], F_GETFD), -1);
  }
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  // The socket of another node: closed, and this node gets a socket of its own.
  const std::string otherNode = directory_.File("vyndar-monitor-4.sock");
  const int other = EarlierProgramsSocket(otherNode);
  ScopedEnvironment named(MONITOR_LISTENER_VARIABLE, Named(other, otherNode));
  MonitorListener listener;
  ASSERT_EQ(listener.Listen(directory_.Path(), 3), ListenResult::Listening);
  struct stat made {};
  ASSERT_EQ(lstat(SocketPath().c_str(), &made), 0);
  EXPECT_TRUE(S_ISSOCK(made.st_mode));
  const int monitor = ConnectWithoutWaiting();
  EXPECT_GE(monitor, 0);
  close(monitor);
  // Nobody serves the other node's socket any more.
  const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, otherNode.c_str());
  EXPECT_NE(connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(errno, ECONNREFUSED);
  close(probe);
}

TEST_F(MonitorSocket, AnotherSessionOfTheSameNodeFindsItServedEvenWhenItsQueueIsFull) {
  MonitorListener running;
  ASSERT_EQ(running.Listen(directory_.Path(), 3), ListenResult::Listening);
  std::vector<int> queued;
  for (int fd = ConnectWithoutWaiting(); fd >= 0 && queued.size() < 10000;
       fd = ConnectWithoutWaiting()) {
    queued.push_back(fd);
  }
  MonitorListener sameNode;
  EXPECT_EQ(sameNode.Listen(directory_.Path(), 3), ListenResult::InUse);
  EXPECT_FALSE(sameNode.Listening());
  for (const int fd : queued) close(fd);
}

TEST_F(MonitorSocket, ALookFromAnotherSessionDoesNotKeepTheSysopOut) {
  MonitorConsole console(directory_.Path());
  ASSERT_EQ(console.OfferToMonitor(3), MonitorOffer::Offered);
  close(ConnectWithoutWaiting());  // another session looked whether node 3 is served
  const int sysop = ConnectWithoutWaiting();
  ASSERT_GE(sysop, 0);
  console.ReadKey();
  EXPECT_TRUE(console.MonitorAttached());
  MonitorPacket packet;
  EXPECT_EQ(ReceivePacket(sysop, packet), PacketResult::Done);
  EXPECT_EQ(packet.kind, MONITOR_SCREEN);
  close(sysop);
}

}  // namespace
}  // namespace vyndar
