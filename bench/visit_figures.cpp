// The figures of the scripted visit, played twice with the same seed: once
// with the door's whole output (/NOCHANGES, as the bench's caller at 38,400
// bit/s gets it by default) and once with only the changes of the caller's
// screen (/CHANGES, a modem caller's default): the two hand-offs, an idle
// turn at the bridge, the whole visit's traffic and each program's peak
// memory.

#include <algorithm>

#include "bench/bench_game.h"
#include "bench/line_time.h"
#include "bench/measurements.h"
#include "bench/visit.h"

namespace vyndar::bench {
namespace {

// HandOff compares with a strict less-than, so exactly 100 ms misses. The text "under 100 ms"
// there is written out separately and has to change along with this value.
constexpr double HAND_OFF_TARGET_MS = 100;
// In kilobytes, the unit of peakResidentKb, so the limit is 5120; a peak of exactly that much
// misses.
constexpr long PEAK_MEMORY_TARGET_KB = 5 * 1024;
// How long the bridge waits for a command.
constexpr double TURN_WAIT_SECONDS = 5;
// An inclusive limit on the largest idle turn of the /CHANGES visit; the whole output is reported
// beside it but not held to it.
constexpr std::size_t IDLE_TURN_TARGET_BYTES = 600;

// MeasureVisit fills the two members by position, so swapping them here would exchange the results
// without a compile error.
struct Visits {
  VisitResult whole;
  VisitResult changes;
};

// Each call builds a game and a session of its own. The session is declared after the game and is
// therefore destroyed before it. Passing the session's pid is what makes PlayVisit sample memory
// and writes.
VisitResult PlayOnce(const BenchOptions& options, const std::string& word) {
  BenchGame game;
  game.AddNode(1);
  e2e::PtySession caller(game.FrontEnd(1, {word}));
  return PlayVisit(caller, caller.Pid(), options.idleTurns);
}

// The slower of the two visits decides the verdict: 80.0 ms for the whole output and 104.5 ms for
// the changes is a miss, since the larger value is not below 100.
Figure HandOff(const std::string& name, Milliseconds whole, Milliseconds changes,
               const std::string& note) {
  return {name, Format("%.1f ms (%.1f ms sending the changes)", whole.count(), changes.count()),
          "under 100 ms", MetWhen(std::max(whole.count(), changes.count()) < HAND_OFF_TARGET_MS),
          note};
}

// The extremes over a visit's idle turns, each found on its own: the turn with the most writes
// need not be the one with the most bytes.
struct TurnBytes {
  std::size_t fewest = 0;
  std::size_t most = 0;
  long mostWrites = 0;
};

// No turns give all zeros, which look like a very good result, so IdleTurn rules out empty lists
// before it calls this.
TurnBytes Turns(const std::vector<Traffic>& turns) {
  TurnBytes bytes;
  if (turns.empty()) return bytes;
  // The minimum has to start from a real turn, because starting from the default 0 it would stay
  // 0. Turns of 410, 380 and 520 bytes give fewest 380 and most 520.
  bytes.fewest = turns.front().bytesReceived;
  for (const Traffic& turn : turns) {
    bytes.fewest = std::min(bytes.fewest, turn.bytesReceived);
    bytes.most = std::max(bytes.most, turn.bytesReceived);
    bytes.mostWrites = std::max(bytes.mostWrites, turn.writeCalls);
  }
  return bytes;
}

// Equal extremes print as one number, others as a range such as "380-520 bytes". The line times
// are those of the largest turn, the worst case.
std::string BytesAndLineTimes(const TurnBytes& turns) {
  const std::string bytes = turns.fewest == turns.most
                                ? Format("%zu bytes", turns.most)
                                : Format("%zu-%zu bytes", turns.fewest, turns.most);
  return bytes + " (" + LineTimes(turns.most) + ")";
}

Figure IdleTurn(const Visits& visits) {
  const std::string name = "an idle turn at the bridge";
  // One visit without turns is enough to withhold a verdict: its zeros would otherwise pass both
  // the byte limit and the limit of one write.
  if (visits.whole.idleTurns.empty() || visits.changes.idleTurns.empty()) {
    return {name, "not measured", "", Verdict::Reported};
  }
  const TurnBytes whole = Turns(visits.whole.idleTurns);
  const TurnBytes changes = Turns(visits.changes.idleTurns);
  std::string note = Format(
      "%zu turn(s) with no key, writes from /proc/<pid>/io. Every turn redraws the viewscreen, "
      "the systems panel, the short-range scan and the numbers, each text as its own positioned "
      "and coloured sequence; the changes are the cells that differ",
      visits.whole.idleTurns.size());
  // The sentence is added only when the largest measured turn bears it out, so the note cannot
  // contradict the figures. TURN_WAIT_SECONDS and the "5-second" in the text have to agree.
  if (SecondsOnTheLine(changes.most, 2400) <= TURN_WAIT_SECONDS) {
    note += "; at 2400 bit/s they go out within the turn's 5-second wait";
  }
  // The write limit covers both visits, while the byte limit in the verdict looks at the changes
  // alone.
  const long writes = std::max(whole.mostWrites, changes.mostWrites);
  return {name,
          Format("whole output %s; changes %s; %ld write(s) a turn",
                 BytesAndLineTimes(whole).c_str(), BytesAndLineTimes(changes).c_str(), writes),
          "changes at most 600 bytes; at most one write per wait",
          MetWhen(changes.most <= IDLE_TURN_TARGET_BYTES && writes <= 1), note};
}

Figure VisitBytes(const Visits& visits) {
  const std::size_t whole = visits.whole.bytesReceived;
  const std::size_t changes = visits.changes.bytesReceived;
  // With 40,000 bytes whole and 12,000 of changes this prints 30 % and meets the target, as 24,000
  // is at most 40,000. Doubling the changes keeps that comparison in whole numbers, and the
  // percentage is given as 0 when there is nothing to divide by.
  return {"a scripted visit: bytes",
          Format("whole output %zu bytes (%s); changes %zu bytes, %.0f %% (%s)", whole,
                 LineTimes(whole).c_str(), changes,
                 whole == 0 ? 0.0 : 100.0 * static_cast<double>(changes) / whole,
                 LineTimes(changes).c_str()),
          "changes at most half of the whole output", MetWhen(changes * 2 <= whole),
          "intro, menus, briefing, bridge commands, long-range view, help, abandon, "
          "hall of fame, quit; the screen files and each program's first screen go out as they "
          "are where the caller's screen is not known for sure"};
}

Figure PeakMemory(const std::string& program, const Visits& visits) {
  long peak = 0;
  for (const VisitResult* visit : {&visits.whole, &visits.changes}) {
    const auto found = visit->peakResidentKb.find(program);
    // A program sampled in only one of the visits still gets a peak from that one.
    if (found != visit->peakResidentKb.end()) peak = std::max(peak, found->second);
  }
  // Zero means that neither visit had a sample. That counts as missed, unlike an idle turn without
  // measurements, which is merely reported.
  if (peak == 0) return {"peak memory of " + program, "not sampled", "under 5 MB", Verdict::Missed};
  // Divided by 1024 for display only: 4608 KB prints as 4.50 MB, while the verdict compares the
  // kilobytes.
  return {"peak memory of " + program, Format("%.2f MB", static_cast<double>(peak) / 1024),
          "under 5 MB", MetWhen(peak < PEAK_MEMORY_TARGET_KB),
          "VmHWM of its program image, read at the waits of both visits"};
}

}  // namespace

std::vector<Figure> MeasureVisit(const BenchOptions& options) {
  // Braced initialisers are evaluated from left to right, so the /NOCHANGES visit is over before
  // the /CHANGES visit starts, and the two never run side by side.
  const Visits visits{PlayOnce(options, "/NOCHANGES"), PlayOnce(options, "/CHANGES")};

  std::vector<Figure> figures;
  figures.push_back(HandOff("hand-off: the key ending the briefing to the bridge's last byte",
                            visits.whole.briefingToBridge, visits.changes.briefingToBridge,
                            "hand-off file written, vyndar2 started in place, its start-up and "
                            "the whole bridge drawn"));
  // The title menu's time in the note comes from the whole-output visit alone and has no part in
  // the verdict.
  figures.push_back(HandOff(
      "hand-off: the key ending the end screen to the fresh front end's intro",
      visits.whole.endScreenToIntro, visits.changes.endScreenToIntro,
      Format("vyndar10 starts again and shows its intro, which waits for a key; the title menu "
             "follows that key in %.1f ms",
             visits.whole.introToTitleMenu.count())));
  figures.push_back(IdleTurn(visits));
  figures.push_back(VisitBytes(visits));
  // The names must match the keys of peakResidentKb exactly; any other spelling finds no sample
  // and yields a missed figure.
  figures.push_back(PeakMemory("vyndar10", visits));
  figures.push_back(PeakMemory("vyndar2", visits));
  return figures;
}

}  // namespace vyndar::bench
