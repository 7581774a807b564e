#pragma once
// The benchmark's measurements, each of them on the real programs in
// pseudo-terminals of its own, each returning its rows of the table.

#include <vector>

#include "bench/bench_options.h"
#include "bench/figure_table.h"

namespace vyndar::bench {

// A node at the title menu and one at the bridge, side by side for the
// idle window; GetInput alone (getinput_idle) meanwhile.
std::vector<Figure> MeasureIdleCpu(const BenchOptions& options);
// Many nodes waiting at the title menu at once.
std::vector<Figure> MeasureManyNodes(const BenchOptions& options);
// From the start of vyndar10 to the last byte of its intro screen.
std::vector<Figure> MeasureSessionStart(const BenchOptions& options);
// The scripted visit: hand-offs, an idle turn, the visit's traffic, memory.
std::vector<Figure> MeasureVisit(const BenchOptions& options);
// The scripted visit again under strace: the writes to the caller's line
// between two waits of the program.
std::vector<Figure> MeasureWritesPerWait(const BenchOptions& options);
// vyndar10 --league-import on 10,000 received records.
std::vector<Figure> MeasureLeagueImport(const BenchOptions& options);

}  // namespace vyndar::bench
