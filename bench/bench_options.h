#pragma once
// How long and how big the benchmark runs: the full run takes the figures
// as the targets name them; --quick takes each for a shorter time, so a
// first try takes about a minute.

#include <chrono>
#include <string>

namespace vyndar::bench {

struct BenchOptions {
  std::chrono::seconds idleWindow{60};   // CPU of one waiting node
  int nodes = 1000;                      // nodes waiting at once
  std::chrono::seconds nodesWindow{60};  // CPU of all of them
  int sessionStarts = 10;
  int idleTurns = 3;   // turns let pass at the bridge
  std::string strace;  // its path; empty when it is not installed
};

inline BenchOptions QuickOptions() {
  return {.idleWindow = std::chrono::seconds(10),
          .nodes = 1000,
          .nodesWindow = std::chrono::seconds(10),
          .sessionStarts = 5,
          .idleTurns = 1};
}

}  // namespace vyndar::bench
