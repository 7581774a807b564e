// How much CPU a GetInput costs while it waits 10 seconds for a caller who
// types nothing: the real clock, a caller's line on a pipe (FOSSIL mode)
// and a headless console. Run it by hand; it prints the wall time, the
// CPU time and the number of waits.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "door/door.h"
#include "platform/linux/headless_console.h"
#include "platform/linux/real_clock.h"
#include "platform/linux/real_line.h"
#include "platform/linux/real_system.h"

namespace {

using namespace vyndar;

// The real clock, counting its waits.
class CountingClock : public RealClock {
 public:
  bool WaitForInput(std::span<const int> handles, int milliseconds) override {
    ++waits;
    return RealClock::WaitForInput(handles, milliseconds);
  }
  int waits = 0;
};

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  int callerTypes[2];
  int callerSees[2];
  if (pipe(callerTypes) != 0 || pipe(callerSees) != 0) {
    std::perror("pipe");
    return 1;
  }
  RealLine line(callerTypes[0], callerSees[1]);
  HeadlessConsole console;
  CountingClock clock;
  RealSystem system(argc, argv);
  Door door(line, console, clock, system);
  if (!line.Open({.fossil = true})) {
    std::fprintf(stderr, "the line did not open\n");
    return 1;
  }

  DoorSession& session = door.session;
  const LocalTime now = clock.Now();
  session.doorStartMinute = static_cast<int16_t>(now.hour * 60 + now.minute);
  session.logonMinute = session.doorStartMinute;
  session.minutesAllowed = 60;
  session.minutesLeft = 60;
  session.keyboardTimeout = 180;
  session.fossilMode = 1;
  session.ansiMode = -1;
  session.colourMode = -1;
  session.localDisplay = -1;

  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuMilliseconds();
  const std::string& answer = door.GetInput({.timeoutSecs = 10, .prompt = "Your orders: "});
  const double cpu = CpuMilliseconds() - cpuStart;
  const auto wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart);

  std::printf(
      "GetInput waiting 10 s for nothing: answer \"%s\", wall %.0f ms, CPU %.3f ms, "
      "%d waits\n",
      answer.c_str(), wall.count(), cpu, clock.waits);
  return cpu < 10.0 ? 0 : 2;
}
