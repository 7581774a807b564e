// The figures of one scripted visit: the two hand-offs, an idle turn at the
// bridge, the whole visit's traffic and each program's peak memory.

#include <algorithm>

#include "bench/bench_game.h"
#include "bench/line_time.h"
#include "bench/measurements.h"
#include "bench/visit.h"

namespace vyndar::bench {
namespace {

constexpr double HAND_OFF_TARGET_MS = 100;
constexpr long PEAK_MEMORY_TARGET_KB = 5 * 1024;
// How long the bridge waits for a command.
constexpr double TURN_WAIT_SECONDS = 5;

Figure HandOff(const std::string& name, Milliseconds time, const std::string& note) {
  return {name, Format("%.1f ms", time.count()), "under 100 ms",
          MetWhen(time.count() < HAND_OFF_TARGET_MS), note};
}

Figure IdleTurn(const std::vector<Traffic>& turns) {
  const std::string name = "an idle turn at the bridge";
  if (turns.empty()) return {name, "not measured", "", Verdict::Reported};
  auto [fewest, most] = std::minmax_element(
      turns.begin(), turns.end(),
      [](const Traffic& a, const Traffic& b) { return a.bytesReceived < b.bytesReceived; });
  long mostWrites = 0;
  for (const Traffic& turn : turns) mostWrites = std::max(mostWrites, turn.writeCalls);
  const std::string bytes =
      fewest->bytesReceived == most->bytesReceived
          ? Format("%zu bytes", most->bytesReceived)
          : Format("%zu-%zu bytes", fewest->bytesReceived, most->bytesReceived);
  std::string note = Format(
      "%zu turn(s) with no key, writes from /proc/<pid>/io. Every turn "
      "redraws the viewscreen, the systems panel, the short-range scan and "
      "the numbers, each text as its own positioned and coloured sequence",
      turns.size());
  if (SecondsOnTheLine(most->bytesReceived, 2400) > TURN_WAIT_SECONDS) {
    note += "; at 2400 bit/s that takes longer than the turn's own 5-second wait";
  }
  return {name,
          Format("%s in %ld write(s) a turn; %s", bytes.c_str(), mostWrites,
                 LineTimes(most->bytesReceived).c_str()),
          "at most one write per wait; bytes reported", MetWhen(mostWrites <= 1), note};
}

Figure PeakMemory(const std::string& program, const VisitResult& visit) {
  const auto found = visit.peakResidentKb.find(program);
  if (found == visit.peakResidentKb.end()) {
    return {"peak memory of " + program, "not sampled", "under 5 MB", Verdict::Missed};
  }
  return {"peak memory of " + program, Format("%.2f MB", static_cast<double>(found->second) / 1024),
          "under 5 MB", MetWhen(found->second < PEAK_MEMORY_TARGET_KB),
          "VmHWM of its program image, read at the visit's waits"};
}

}  // namespace

std::vector<Figure> MeasureVisit(const BenchOptions& options) {
  BenchGame game;
  game.AddNode(1);
  e2e::PtySession caller(game.FrontEnd(1));
  const VisitResult visit = PlayVisit(caller, caller.Pid(), options.idleTurns);

  std::vector<Figure> figures;
  figures.push_back(HandOff("hand-off: the key ending the briefing to the bridge's last byte",
                            visit.briefingToBridge,
                            "hand-off file written, vyndar2 started in place, its start-up and "
                            "the whole bridge drawn"));
  figures.push_back(HandOff(
      "hand-off: the key ending the end screen to the fresh front end's intro",
      visit.endScreenToIntro,
      Format("vyndar10 starts again and shows its intro, which waits for a key; the title menu "
             "follows that key in %.1f ms",
             visit.introToTitleMenu.count())));
  figures.push_back(IdleTurn(visit.idleTurns));
  figures.push_back(
      {"a scripted visit: bytes",
       Format("%zu bytes; %s", visit.bytesReceived, LineTimes(visit.bytesReceived).c_str()),
       "bytes reported", Verdict::Reported,
       "intro, menus, briefing, bridge commands, long-range view, help, abandon, "
       "hall of fame, quit"});
  figures.push_back(PeakMemory("vyndar10", visit));
  figures.push_back(PeakMemory("vyndar2", visit));
  return figures;
}

}  // namespace vyndar::bench
