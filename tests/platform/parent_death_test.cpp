// A door whose host process dies ends as after a hang-up: no orphan stays
// behind. The test plays the host: it starts a "door" child that watches
// its line, then the host dies (or only the host's thread that started the
// door ends), and once the kernel has told the door, the door reports what
// its line says.
//
// Each test runs in a death-test child that makes itself the reaper of
// orphans (PR_SET_CHILD_SUBREAPER), so the door is reparented to it and
// can be waited for.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "platform/linux/hangup_signals.h"
#include "platform/linux/real_clock.h"
#include "platform/linux/real_line.h"

namespace vyndar {
namespace {

constexpr char READY = 'R';
constexpr char CARRIER_LOST = 'L';
constexpr char STILL_CONNECTED = 'S';

// The door: opens a socket line, says it is ready, waits until the test
// says the host's end has happened, and reports whether the carrier is
// lost.
[[noreturn]] void RunDoor(int report, int check) {
  TreatParentDeathAsHangup();
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(3);
  RealLine line(-1, -1);
  LineOptions options;
  options.socketHandle = ends[0];
  if (!line.Open(options)) _exit(4);
  if (write(report, &READY, 1) != 1) _exit(5);
  RealClock clock;
  const std::array<int, 2> handles = {line.WaitHandle(), check};
  char byte = 0;
  while (!clock.WaitForInput(handles, 20000) || read(check, &byte, 1) != 1) {
  }
  const char answer = line.CarrierLost() ? CARRIER_LOST : STILL_CONNECTED;
  _exit(write(report, &answer, 1) == 1 ? 0 : 6);
}

// The next byte from the door; 0 when none came within 10 seconds.
char DoorSays(int report) {
  pollfd input{report, POLLIN, 0};
  char byte = 0;
  if (poll(&input, 1, 10000) <= 0 || read(report, &byte, 1) != 1) return 0;
  return byte;
}

// Once `host` has no thread but its first, the kernel has signalled the
// door for the thread that ended.
bool OnlyTheFirstThreadLeft(pid_t host) {
  const std::string tasks = "/proc/" + std::to_string(host) + "/task";
  for (int tries = 0; tries < 200; ++tries) {
    std::error_code error;
    const auto entries = std::filesystem::directory_iterator(tasks, error);
    if (!error && std::distance(begin(entries), end(entries)) == 1) return true;
    poll(nullptr, 0, 10);
  }
  return false;
}

TEST(ParentDeath, TheDoorOfAHostThatDiesLosesItsCarrier) {
  EXPECT_EXIT(
      {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        int report[2];
        int check[2];
        if (pipe(report) != 0 || pipe(check) != 0) _exit(10);
        const pid_t host = fork();
        if (host == 0) {
          if (fork() == 0) RunDoor(report[1], check[0]);
          pause();
          _exit(0);
        }
        if (DoorSays(report[0]) != READY) _exit(11);
        kill(host, SIGKILL);
        waitpid(host, nullptr, 0);  // the kernel has signalled the door by now
        if (write(check[1], "c", 1) != 1) _exit(14);
        const char answer = DoorSays(report[0]);
        int status = 0;
        wait(&status);  // the door, now ours
        _exit(answer == CARRIER_LOST && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 12);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ParentDeath, TheEndOfTheHostsThreadThatStartedTheDoorIsNoHangup) {
  EXPECT_EXIT(
      {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        int report[2];
        int check[2];
        int go[2];
        if (pipe(report) != 0 || pipe(check) != 0 || pipe(go) != 0) _exit(10);
        const pid_t host = fork();
        if (host == 0) {
          std::thread starter([&] {
            if (fork() == 0) RunDoor(report[1], check[0]);
            char byte = 0;
            if (read(go[0], &byte, 1) != 1) _exit(13);  // ends when the test says so
          });
          starter.join();
          pause();
          _exit(0);
        }
        if (DoorSays(report[0]) != READY) _exit(11);
        if (write(go[1], "g", 1) != 1) _exit(14);
        if (!OnlyTheFirstThreadLeft(host)) _exit(15);
        if (write(check[1], "c", 1) != 1) _exit(14);
        const char answer = DoorSays(report[0]);
        kill(host, SIGKILL);
        waitpid(host, nullptr, 0);
        while (wait(nullptr) > 0) {
        }
        _exit(answer == STILL_CONNECTED ? 0 : 12);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vyndar
