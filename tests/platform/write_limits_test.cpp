// A caller who stops reading: the line's writes wait for it only within the
// limits the door sets (a time without a byte taken, and the end of the
// caller's time), then the caller counts as gone. On standard output that
// is a blocking pseudo-terminal shared with the host, on a device the line
// opened itself, and on a socket. Each case runs in a child process with an
// alarm, so that a write that would wait for ever fails the test instead of
// hanging it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/linux/real_line.h"
#include "tests/platform/pty_pair.h"

namespace vyndar {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PtyPair;
using testing::ScopedEnvironment;

// Far more than a pseudo-terminal or a socket holds.
const std::string FLOOD(8 << 20, 'x');

LineOptions Fossil() {
  LineOptions options;
  options.fossil = true;
  return options;
}

LineOptions OnSocket(int handle) {
  LineOptions options;
  options.socketHandle = handle;
  return options;
}

LineOptions Direct() {
  LineOptions options;
  options.comPort = 1;
  options.flowXonXoff = false;
  options.flowRtsCts = false;
  return options;
}

// Sends the flood with the limits set; exits 0 when the write gave up
// within `most` and the line then reports the caller gone.
[[noreturn]] void FloodAndReport(RealLine& line, int stalledSeconds, int secondsLeft,
                                 std::chrono::milliseconds most) {
  alarm(20);
  line.SetWriteLimits(stalledSeconds, secondsLeft);
  const Clock::time_point start = Clock::now();
  line.Send(FLOOD);
  line.Flush();
  const bool inTime = Clock::now() - start < most;
  _exit(inTime && line.CarrierLost() ? 0 : 1);
}

TEST(WriteLimits, AStandardOutputPtyNobodyReadsGivesUpAfterTheStallLimit) {
  EXPECT_EXIT(
      {
        PtyPair pty;
        RealLine line(pty.Slave(), pty.Slave());
        line.Open(Fossil());
        FloodAndReport(line, 1, 600, 5s);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WriteLimits, ADevicePtyNobodyReadsGivesUpAtTheEndOfTheCallersTime) {
  EXPECT_EXIT(
      {
        PtyPair pty;
        ScopedEnvironment device("VYNDAR_LINE", pty.SlaveName());
        RealLine line(-1, -1);
        line.Open(Direct());
        FloodAndReport(line, 600, 1, 5s);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WriteLimits, ASocketNobodyReadsGivesUpAfterTheStallLimit) {
  EXPECT_EXIT(
      {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
        RealLine line(-1, -1);
        line.Open(OnSocket(ends[0]));
        FloodAndReport(line, 1, 600, 5s);
      },
      ::testing::ExitedWithCode(0), "");
}

// The host's standard output stays in the mode the host gave it.
TEST(WriteLimits, TheSharedStandardOutputIsLeftBlocking) {
  PtyPair pty;
  RealLine line(pty.Slave(), pty.Slave());
  line.Open(Fossil());
  line.Send("hello");
  line.Flush();
  EXPECT_EQ(fcntl(pty.Slave(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(pty.Received(), "hello");
}

// A caller on a slow line who reads a little now and then is no caller
// who stopped reading: every byte goes out, though it takes longer than
// the stall limit in all.
TEST(WriteLimits, ASlowReaderGetsEverything) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const int size = 4096;
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  const std::string text(80 * 1024, 'y');
  std::size_t received = 0;
  std::thread slowCaller([&] {
    char buffer[16 * 1024];
    const Clock::time_point start = Clock::now();
    while (received < text.size() && Clock::now() - start < 20s) {
      std::this_thread::sleep_for(250ms);
      const ssize_t n = recv(ends[1], buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) received += static_cast<std::size_t>(n);
    }
  });
  RealLine line(-1, -1);
  line.Open(OnSocket(ends[0]));
  line.SetWriteLimits(1, 600);
  const Clock::time_point start = Clock::now();
  line.Send(text);
  line.Flush();
  const auto took = Clock::now() - start;
  slowCaller.join();
  EXPECT_FALSE(line.CarrierLost());
  EXPECT_EQ(received, text.size());
  EXPECT_GT(took, 1s);  // longer than the stall limit, and still not cut off
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace vyndar
