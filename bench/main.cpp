// node_bench: runs the real programs in pseudo-terminals, plays the
// caller's side and prints one table of the figures with their targets.
//
//   node_bench [--quick] [--nodes N] [--strace PATH] [--only STEP]
//
// --quick takes each figure for a shorter time (about a minute in all);
// --nodes sets how many nodes wait at once (at most what the free memory
// allows); --strace names strace, for the writes per wait (scripts/bench
// passes it when it is installed); --only runs one step: visit, start,
// idle, nodes, writes or league.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include "bench/interruption.h"
#include "bench/measurements.h"

namespace vyndar::bench {

namespace {

struct Step {
  std::string key;
  const char* what;
  std::function<std::vector<Figure>(const BenchOptions&)> measure;
};

bool ParseOptions(int argc, char** argv, BenchOptions& options, std::string& only) {
  std::string strace;
  int nodes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--quick") {
      options = QuickOptions();
    } else if (option == "--nodes" && hasValue) {
      nodes = std::atoi(argv[++i]);
      if (nodes < 1) return false;
    } else if (option == "--strace" && hasValue) {
      strace = argv[++i];
    } else if (option == "--only" && hasValue) {
      only = argv[++i];
    } else {
      return false;
    }
  }
  if (nodes > 0) options.nodes = nodes;
  options.strace = strace;
  return true;
}

}  // namespace

}  // namespace vyndar::bench

int main(int argc, char** argv) {
  using namespace vyndar::bench;
  const Step steps[] = {
      {"visit", "the scripted visit", MeasureVisit},
      {"start", "the start of a session", MeasureSessionStart},
      {"idle", "idle CPU at the title menu and the bridge", MeasureIdleCpu},
      {"nodes", "many idle nodes", MeasureManyNodes},
      {"writes", "writes per wait (the visit under strace)", MeasureWritesPerWait},
      {"league", "the league's import of 10,000 records", MeasureLeagueImport},
  };
  BenchOptions options;
  std::string only;
  const bool known =
      ParseOptions(argc, argv, options, only) &&
      (only.empty() || std::any_of(std::begin(steps), std::end(steps),
                                   [&](const Step& step) { return step.key == only; }));
  if (!known) {
    std::fprintf(stderr, "usage: %s [--quick] [--nodes N] [--strace PATH] [--only STEP]\n",
                 argv[0]);
    return 2;
  }
  CatchInterruption();
  std::vector<Figure> figures;
  bool failed = false;
  try {
    for (const auto& [key, what, measure] : steps) {
      if (!only.empty() && only != key) continue;
      std::fprintf(stderr, "measuring %s ...\n", what);
      try {
        for (Figure& figure : measure(options)) figures.push_back(std::move(figure));
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s failed: %s\n", what, failure.what());
        figures.push_back({what, "failed: see the messages above", "", Verdict::Missed});
        failed = true;
      }
    }
  } catch (const Interrupted&) {
    std::fprintf(stderr, "interrupted: every node hung up\n");
    return 130;
  }
  PrintTable(figures, std::cout);
  return failed ? 1 : 0;
}
