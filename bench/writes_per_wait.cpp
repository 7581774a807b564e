// The scripted visit once more, the front end run under strace, for the
// writes to the caller's line between two waits. strace slows the
// programs, so this visit gives no times.

#include "bench/bench_game.h"
#include "bench/measurements.h"
#include "bench/visit.h"
#include "bench/write_trace.h"

namespace vyndar::bench {

std::vector<Figure> MeasureWritesPerWait(const BenchOptions& options) {
  const std::string name = "a scripted visit: writes to the caller's line";
  if (options.strace.empty()) {
    return {{name, "not measured: strace is not installed", "at most one write per wait",
             Verdict::Reported, "sudo apt-get install strace"}};
  }
  BenchGame game;
  game.AddNode(1);
  const std::string tracePath = game.File("visit.trace");
  {
    e2e::PtySession caller(game.FrontEndUnder(options.strace,
                                              {"-f", "--seccomp-bpf", "-qq", "-s", "0", "-e",
                                               "signal=none", "-e", TRACED_CALLS, "-o", tracePath},
                                              1));
    PlayVisit(caller, std::nullopt, 1);
  }
  // The caller's line is the programs' standard output.
  const WriteTrace trace = ReadWriteTrace(tracePath, 1);
  return {{name,
           Format("%ld writes of %ld bytes over %ld waits; at most %ld between two waits",
                  trace.lineWrites, trace.lineBytes, trace.waits, trace.mostWritesBetweenWaits),
           "at most one write per wait",
           MetWhen(trace.lineWrites > 0 && trace.mostWritesBetweenWaits <= 1),
           Format("strace of both programs; a program's start and end count as waits; %ld writes "
                  "to files besides",
                  trace.otherWrites)}};
}

}  // namespace vyndar::bench
