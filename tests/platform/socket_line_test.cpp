// The socket line: the door's end of a connected stream socket pair, the
// test at the caller's end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/linux/real_line.h"

namespace vyndar {
namespace {

using namespace std::string_literals;

LineOptions OnSocket(int handle) {
  LineOptions options;
  options.socketHandle = handle;
  options.fossil = true;  // does not matter beside a socket
  return options;
}

class SocketLine : public ::testing::Test {
 protected:
  SocketLine() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair");
    door_ = ends[0];
    caller_ = ends[1];
  }
  ~SocketLine() override {
    if (door_ >= 0) close(door_);
    if (caller_ >= 0) close(caller_);
  }

  std::string CallerReceives() {
    std::string received;
    pollfd input{caller_, POLLIN, 0};
    while (poll(&input, 1, 200) > 0) {
      char buffer[4096];
      const ssize_t n = recv(caller_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  }
  void CallerTypes(const std::string& bytes) { send(caller_, bytes.data(), bytes.size(), 0); }
  // What the door reads of what has arrived, byte by byte.
  static std::string DoorReads(RealLine& line) {
    std::string read;
    for (int byte = line.ReadByte(); byte >= 0; byte = line.ReadByte()) {
      read += static_cast<char>(byte);
    }
    return read;
  }

  int door_;
  int caller_;
};

TEST_F(SocketLine, OpensOnAConnectedSocketAndWaitsOnIt) {
  // Neither standard input/output nor a device: only the socket counts.
  RealLine line(-1, -1);
  EXPECT_TRUE(line.Open(OnSocket(door_)));
  EXPECT_TRUE(line.IsOpen());
  EXPECT_EQ(line.WaitHandle(), door_);
  EXPECT_FALSE(line.CarrierLost());
}

TEST_F(SocketLine, RefusesAHandleThatIsNoConnectedStreamSocket) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int unconnected = socket(AF_INET, SOCK_STREAM, 0);
  int packetEnds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, packetEnds), 0);
  for (int handle : {pipeEnds[0], unconnected, packetEnds[0], 250}) {
    RealLine line(door_, door_);
    EXPECT_FALSE(line.Open(OnSocket(handle))) << "handle " << handle;
    EXPECT_FALSE(line.IsOpen());
  }
  for (int fd : {pipeEnds[0], pipeEnds[1], unconnected, packetEnds[0], packetEnds[1]}) close(fd);
}

TEST_F(SocketLine, TheCallersTelnetCommandsAreTakenOut) {
  RealLine line(-1, -1);
  line.Open(OnSocket(door_));
  CallerTypes(
      "\xff\xfb\x18\xff\xfa\x18\x00"
      "ANSI\xff\xf0"
      "y\r\n\xff\xff"
      "n\r"s);
  EXPECT_EQ(line.BytesWaiting(), 5);
  EXPECT_EQ(DoorReads(line), "y\r\xffn\r");
  CallerTypes("\0q"s);  // the CR NUL of the last read's CR
  EXPECT_EQ(DoorReads(line), "q");
}

TEST_F(SocketLine, SendsNoNegotiationAndByte255Once) {
  RealLine line(-1, -1);
  line.Open(OnSocket(door_));
  line.Send("\x1b[2J\xff\xdb");
  line.Flush();
  EXPECT_EQ(CallerReceives(), "\x1b[2J\xff\xdb");
}

TEST_F(SocketLine, DiscardInputDropsCommandsAndKeysAlike) {
  RealLine line(-1, -1);
  line.Open(OnSocket(door_));
  CallerTypes("\xff\xfd\x01");
  CallerTypes("abc");
  poll(nullptr, 0, 50);  // both writes have arrived
  line.DiscardInput();
  EXPECT_EQ(line.ReadByte(), -1);
}

TEST_F(SocketLine, TheCallerHangingUpIsCarrierLoss) {
  RealLine line(-1, -1);
  line.Open(OnSocket(door_));
  close(caller_);
  caller_ = -1;
  EXPECT_TRUE(line.CarrierLost());
  line.Send("gone");
  line.Flush();  // no SIGPIPE, no hang
}

TEST_F(SocketLine, AWriteToAClosedSocketIsCarrierLoss) {
  RealLine line(-1, -1);
  line.Open(OnSocket(door_));
  shutdown(caller_, SHUT_RD);
  line.Send("nobody reads this");
  line.Flush();
  EXPECT_TRUE(line.CarrierLost());
}

TEST_F(SocketLine, ACallerWhoStopsReadingCannotHoldTheDoorPastAHangup) {
  EXPECT_EXIT(
      {
        RealLine line(-1, -1);
        line.Open(OnSocket(door_));
        alarm(1);  // SIGALRM's default would end the test with the wrong status
        signal(SIGALRM, [](int) { raise(SIGHUP); });
        line.Send(std::string(8 << 20, 'x'));  // far more than the socket holds
        line.Flush();
        _exit(line.CarrierLost() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SocketLine, ClosingLeavesTheHostsSocketOpenForTheOtherProgram) {
  const int flagsBefore = fcntl(door_, F_GETFL);
  {
    RealLine line(-1, -1);
    line.Open(OnSocket(door_));
    line.Send("bye");
    line.Close();
    EXPECT_FALSE(line.IsOpen());
  }
  EXPECT_EQ(fcntl(door_, F_GETFL), flagsBefore);  // open, its flags untouched
  EXPECT_EQ(CallerReceives(), "bye");
  RealLine again(-1, -1);
  EXPECT_TRUE(again.Open(OnSocket(door_)));
}

}  // namespace
}  // namespace vyndar
