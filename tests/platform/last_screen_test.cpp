// The end of a call on the real line: the last words reach the caller and
// stay on screen before the program ends, within the bound, and a hang-up
// ends the wait at once. The test plays the caller's terminal at the far
// end of a pseudo-terminal (answering the cursor-position query, or not),
// and the caller's end of a socket.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/cursor_report.h"
#include "platform/linux/real_line.h"
#include "tests/platform/pty_pair.h"

namespace vyndar {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PtyPair;

constexpr int SHOWN_MS = 400;
constexpr int MOST_MS = 1500;

LineOptions Fossil() {
  LineOptions options;
  options.fossil = true;
  return options;
}

std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// What has arrived at the slave side and not been read.
std::string Unread(int fd) {
  std::string unread;
  pollfd input{fd, POLLIN, 0};
  while (poll(&input, 1, 50) > 0) {
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    unread.append(buffer, static_cast<std::size_t>(n));
  }
  return unread;
}

class PtyLastScreen : public ::testing::Test {
 protected:
  PtyLastScreen() { line_.Open(Fossil()); }

  // The caller's terminal: reads what comes and, when `answer`, answers
  // each cursor-position query after `delay`.
  void TerminalAnswers(std::chrono::milliseconds delay) {
    terminal_ = std::thread([this, delay] {
      std::string seen;
      while (seen.find("\x1b[6n") == std::string::npos) {
        const std::string more = pty_.Received(3000);
        if (more.empty()) return;
        seen += more;
      }
      received_ = seen;
      std::this_thread::sleep_for(delay);
      pty_.Type("\x1b[24;1R");
    });
  }
  ~PtyLastScreen() override {
    if (terminal_.joinable()) terminal_.join();
  }

  PtyPair pty_;
  RealLine line_{pty_.Slave(), pty_.Slave()};
  std::thread terminal_;
  std::string received_;
};

TEST_F(PtyLastScreen, TheFarewellGoesOutBeforeTheQueryAndTheAnswerIsReadOff) {
  TerminalAnswers(0ms);
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS, true);
  const auto took = Since(start);
  terminal_.join();
  EXPECT_EQ(received_, "Goodbye!\x1b[6n");
  EXPECT_GE(took, std::chrono::milliseconds(SHOWN_MS - 20));  // held on screen
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS));
  line_.Close();
  EXPECT_EQ(Unread(pty_.Slave()), "");  // nothing left for the host as keys
  EXPECT_FALSE(line_.CarrierLost());
}

TEST_F(PtyLastScreen, AnAnswerSlowerThanTheShowingStillEndsTheWaitWhenItComes) {
  TerminalAnswers(800ms);
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS, true);
  const auto took = Since(start);
  EXPECT_GE(took, 780ms);
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS));
}

// A terminal that never answers: the wait ends at the bound, and what the
// caller typed meanwhile is not handed to the host.
TEST_F(PtyLastScreen, WithoutAnAnswerTheWaitEndsAtTheBound) {
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  pty_.Type("\x1b[2");  // the beginning of an answer, or keys
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS, true);
  const auto took = Since(start);
  EXPECT_GE(took, std::chrono::milliseconds(MOST_MS - 20));
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS + 500));
  EXPECT_EQ(pty_.Received(), "Goodbye!\x1b[6n");
  line_.Close();
  EXPECT_EQ(Unread(pty_.Slave()), "");
}

TEST_F(PtyLastScreen, AHangUpEndsTheWaitAtOnce) {
  line_.Send("Goodbye!");
  std::thread hangUp([this] {
    std::this_thread::sleep_for(200ms);
    pty_.CloseMaster();
  });
  const Clock::time_point start = Clock::now();
  line_.LetLastScreenArrive(SHOWN_MS * 10, MOST_MS * 10, true);
  EXPECT_LT(Since(start), 1s);
  hangUp.join();
  EXPECT_TRUE(line_.CarrierLost());
}

// A terminal not known to answer queries is not sent one: the farewell is
// held on the screen for the time asked, no longer.
TEST_F(PtyLastScreen, NoQueryForATerminalThatDoesNotAnswerThem) {
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS, false);
  const auto took = Since(start);
  EXPECT_EQ(pty_.Received(), "Goodbye!");
  EXPECT_GE(took, std::chrono::milliseconds(SHOWN_MS - 20));
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS));
}

TEST(LastScreenAfterTheEnd, AGoneCallerIsNotWaitedFor) {
  PtyPair pty;
  RealLine line(pty.Slave(), pty.Slave());
  line.Open(Fossil());
  pty.CloseMaster();
  const Clock::time_point start = Clock::now();
  line.Send("Goodbye!");
  line.LetLastScreenArrive(SHOWN_MS * 10, MOST_MS * 10, true);
  EXPECT_LT(Since(start), 500ms);
}

class SocketLastScreen : public ::testing::Test {
 protected:
  SocketLastScreen() {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends_) != 0) throw std::runtime_error("socketpair");
    LineOptions options;
    options.socketHandle = ends_[0];
    line_.Open(options);
  }
  ~SocketLastScreen() override {
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  std::string CallerReads() {
    std::string read;
    pollfd input{ends_[1], POLLIN, 0};
    while (poll(&input, 1, 100) > 0) {
      char buffer[65536];
      const ssize_t n = recv(ends_[1], buffer, sizeof buffer, 0);
      if (n <= 0) break;
      read.append(buffer, static_cast<std::size_t>(n));
    }
    return read;
  }

  int ends_[2] = {-1, -1};
  RealLine line_{-1, -1};
};

// The wait lasts until the caller's end has taken every byte from the
// kernel, then the farewell is held; the host's socket stays open for it.
TEST_F(SocketLastScreen, WaitsUntilTheCallerHasEverythingThenHoldsIt) {
  std::string read;
  std::thread caller([&] {
    std::this_thread::sleep_for(600ms);
    read = CallerReads();
  });
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS * 2, true);
  const auto took = Since(start);
  caller.join();
  EXPECT_EQ(read, "Goodbye!");  // no query on a socket
  EXPECT_GE(took, 600ms);
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS * 2));
  EXPECT_EQ(send(ends_[0], "menu", 4, MSG_NOSIGNAL), 4);  // the host goes on with it
}

TEST_F(SocketLastScreen, ACallerWhoNeverReadsIsWaitedForUpToTheBound) {
  const Clock::time_point start = Clock::now();
  line_.Send("Goodbye!");
  line_.LetLastScreenArrive(SHOWN_MS, MOST_MS, true);
  const auto took = Since(start);
  EXPECT_GE(took, std::chrono::milliseconds(MOST_MS - 20));
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS + 500));
}

TEST_F(SocketLastScreen, ACallerWhoHangsUpEndsTheWaitAtOnce) {
  line_.Send("Goodbye!");
  std::thread hangUp([this] {
    std::this_thread::sleep_for(200ms);
    shutdown(ends_[1], SHUT_RDWR);
  });
  const Clock::time_point start = Clock::now();
  line_.LetLastScreenArrive(SHOWN_MS * 10, MOST_MS * 10, true);
  EXPECT_LT(Since(start), 1s);
  hangUp.join();
}

// A host that hands the door pipes: the wait lasts until the host has
// read every byte.
TEST(PipeLastScreen, WaitsUntilTheHostHasReadEverything) {
  int toHost[2];
  int fromHost[2];
  ASSERT_EQ(pipe(toHost), 0);
  ASSERT_EQ(pipe(fromHost), 0);
  RealLine line(fromHost[0], toHost[1]);
  line.Open(Fossil());
  std::string read;
  std::thread host([&] {
    std::this_thread::sleep_for(500ms);
    char buffer[64];
    const ssize_t n = ::read(toHost[0], buffer, sizeof buffer);
    if (n > 0) read.assign(buffer, static_cast<std::size_t>(n));
  });
  const Clock::time_point start = Clock::now();
  line.Send("Goodbye!");
  line.LetLastScreenArrive(SHOWN_MS, MOST_MS * 2, true);
  const auto took = Since(start);
  host.join();
  EXPECT_EQ(read, "Goodbye!");
  EXPECT_GE(took, 480ms);
  EXPECT_LT(took, std::chrono::milliseconds(MOST_MS * 2));
  line.Close();
  for (const int fd : {toHost[0], toHost[1], fromHost[0], fromHost[1]}) close(fd);
}

struct ReportCase {
  const char* what;
  std::string received;
  int reportsEndingAt;  // index of the byte that completes the report, -1 for none
};

TEST(CursorReportWatch, FindsTheAnswerAmongTheCallersKeys) {
  const ReportCase cases[] = {
      {"an answer", "\x1b[24;1R", 6},
      {"keys first", "ab\x1b[A\x1b[12;80R", 12},
      {"an arrow key is no answer", "\x1b[A\x1b[B", -1},
      {"digits needed", "\x1b[;R", -1},
      {"a broken answer, then one", "\x1b[2\x1b[3;4R", 8},
      {"half an answer", "\x1b[24;", -1},
  };
  for (const ReportCase& c : cases) {
    CursorReportWatch watch;
    int endedAt = -1;
    for (std::size_t i = 0; i < c.received.size(); ++i) {
      if (watch.Take(static_cast<uint8_t>(c.received[i])) && endedAt < 0) {
        endedAt = static_cast<int>(i);
      }
    }
    EXPECT_EQ(endedAt, c.reportsEndingAt) << c.what;
  }
}

}  // namespace
}  // namespace vyndar
