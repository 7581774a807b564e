// The CPU a node uses while it waits for a caller who types nothing: one
// at the title menu, one at the bridge, for the same window; and, in the
// same window, the door library's GetInput alone (bench/getinput_idle.cpp).

#include <cstdio>
#include <stdexcept>

#include "bench/bench_game.h"
#include "bench/caller.h"
#include "bench/measurements.h"
#include "bench/process_stats.h"

namespace vyndar::bench {
namespace {

using namespace std::chrono_literals;

// A tenth of a percent of one core.
constexpr double IDLE_TARGET_PERCENT = 0.1;

// getinput_idle, started at once and read when it is done.
class GetInputIdleRun {
 public:
  // popen returns while the program runs on, so its wait overlaps the caller's window. The inner
  // quotes keep a path with spaces one word for the shell.
  GetInputIdleRun() : output_(popen("'" VYNDAR_GETINPUT_IDLE "'", "r")) {
    if (output_ == nullptr) throw std::runtime_error("cannot start " VYNDAR_GETINPUT_IDLE);
  }
  // Needed when the measurement throws before Finish; pclose then waits for the program to end.
  ~GetInputIdleRun() {
    if (output_ != nullptr) pclose(output_);
  }
  // Two copies would close the same stream twice.
  GetInputIdleRun(const GetInputIdleRun&) = delete;
  GetInputIdleRun& operator=(const GetInputIdleRun&) = delete;

  // Reads to end of file, so it blocks until the program has closed its output. It gives up the
  // stream and can be called only once.
  Figure Finish() {
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output_) != nullptr) text += buffer;
    pclose(output_);
    // Tells the destructor that the stream is closed already.
    output_ = nullptr;
    // "... wall 10000 ms, CPU 0.412 ms, 10 waits"
    double wall = 0;
    double cpu = 0;
    int waits = 0;
    // Parsing starts at "wall " to pass over the answer text printed before it. All three numbers
    // must be read, and a wall time of zero is refused because it divides below.
    const std::size_t at = text.find("wall ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "wall %lf ms, CPU %lf ms, %d waits", &wall, &cpu, &waits) !=
            3 ||
        wall <= 0) {
      return {"CPU of GetInput alone (getinput_idle)", "unreadable output: " + text, "under 0.1 %",
              Verdict::Missed};
    }
    // With the sample line above, 0.412 / 10000 * 100 gives 0.0041 %.
    const double percent = cpu / wall * 100;
    return {"CPU of GetInput alone (getinput_idle)",
            Format("%.4f %% (%.2f ms in %.0f s, %d waits)", percent, cpu, wall / 1000, waits),
            "under 0.1 % of one core", MetWhen(percent < IDLE_TARGET_PERCENT),
            "the door library on a pipe, no program around it"};
  }

 private:
  FILE* output_;
};

Figure IdleFigure(const std::string& name, const CpuTime& before, const CpuTime& after,
                  Milliseconds window, const std::string& note) {
  // The limit grows with the window: 0.1 % allows under 60 ms of CPU in 60 s, under 10 ms in 10 s.
  const double cpu = after.milliseconds - before.milliseconds;
  const double percent = cpu / window.count() * 100;
  return {name,
          Format("%.4f %% (%.1f ms in %.0f s; /proc/<pid>/stat: %ld tick(s) of %.0f ms)", percent,
                 cpu, window.count() / 1000, after.ticks - before.ticks, MillisecondsPerTick()),
          "under 0.1 % of one core", MetWhen(percent < IDLE_TARGET_PERCENT), note};
}

}  // namespace

// Both nodes reach their screens before the first reading, so their start-up is not counted as
// idle CPU.
std::vector<Figure> MeasureIdleCpu(const BenchOptions& options) {
  BenchGame game;
  game.AddNode(1);
  game.AddNode(2);
  e2e::PtySession menu(game.FrontEnd(1));
  ToTitleMenu(menu);
  e2e::PtySession bridge(game.FrontEnd(2));
  ToTitleMenu(bridge);
  ToBriefing(bridge);
  ToBridge(bridge);

  GetInputIdleRun doorAlone;
  const CpuTime menuBefore = ReadCpuTime(menu.Pid());
  const CpuTime bridgeBefore = ReadCpuTime(bridge.Pid());
  const Clock::time_point start = Clock::now();
  const std::size_t menuBytesBefore = menu.BytesReceived();
  const std::size_t bridgeBytesBefore = bridge.BytesReceived();
  // Reading both in turn keeps their output drained and notices an interruption within a pass. A
  // pass can run past the window's end, so the percentages use the time measured after the loop,
  // not the option.
  while (Clock::now() - start < options.idleWindow) {
    ReadFor(menu, 100ms);
    ReadFor(bridge, 100ms);
  }
  const CpuTime menuAfter = ReadCpuTime(menu.Pid());
  const CpuTime bridgeAfter = ReadCpuTime(bridge.Pid());
  const Milliseconds window = Clock::now() - start;

  std::vector<Figure> figures;
  figures.push_back(
      IdleFigure("CPU while waiting at the title menu", menuBefore, menuAfter, window,
                 Format("%zu bytes sent meanwhile", menu.BytesReceived() - menuBytesBefore)));
  figures.push_back(IdleFigure(
      "CPU while waiting at the bridge", bridgeBefore, bridgeAfter, window,
      Format("the game's turn runs every 5 s with no key (redraw, enemies move): %zu bytes sent",
             bridge.BytesReceived() - bridgeBytesBefore)));
  // Comes last because it may block; the nodes' readings are taken by then.
  figures.push_back(doorAlone.Finish());
  return figures;
}

}  // namespace vyndar::bench
