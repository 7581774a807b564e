// The start of a session: from the start of vyndar10 (fork and exec) with
// a DOOR.SYS to the last byte of its intro screen, the terminal query
// answered at once. Taken several times; the median counts.

#include <algorithm>

#include "bench/bench_game.h"
#include "bench/caller.h"
#include "bench/measurements.h"

namespace vyndar::bench {
namespace {

using namespace std::chrono_literals;

constexpr double SESSION_START_TARGET_MS = 50;

}  // namespace

std::vector<Figure> MeasureSessionStart(const BenchOptions& options) {
  BenchGame game;
  game.AddNode(1);
  std::vector<double> times;
  for (int run = 0; run < options.sessionStarts; ++run) {
    const Clock::time_point start = Clock::now();
    e2e::PtySession caller(game.FrontEnd(1));
    Expect(caller, INTRO);
    times.push_back(Milliseconds(Settle(caller) - start).count());
    caller.HangUp();
    caller.WaitForExit(5s);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  return {{"start of a session: vyndar10 started to the intro's last byte",
           Format("%.1f ms median (%.1f-%.1f ms over %zu starts)", median, times.front(),
                  times.back(), times.size()),
           "under 50 ms", MetWhen(median < SESSION_START_TARGET_MS),
           "configuration, DOOR.SYS, the terminal query and its answer, the intro file"}};
}

}  // namespace vyndar::bench
