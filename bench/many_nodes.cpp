// Many nodes of one game waiting at the title menu at once, as on a busy
// BBS: the CPU of all of them together over the window, and the memory of
// each. The number is bounded by the memory the machine has free, counted
// as the first node shows it costs: its proportional memory (Pss, the
// pages it shares with the other nodes divided among them) and what this
// side holds for it. The nodes start one after the other, and every one of
// them is hung up and, if it does not end, killed before this returns.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "bench/bench_game.h"
#include "bench/caller.h"
#include "bench/interruption.h"
#include "bench/measurements.h"
#include "bench/process_stats.h"

namespace vyndar::bench {
namespace {

using namespace std::chrono_literals;

constexpr double ALL_NODES_TARGET_PERCENT = 2;
// Descriptors this side holds for each node: the terminal and the process.
constexpr rlim_t DESCRIPTORS_PER_NODE = 2;
// What a pseudo-terminal costs the kernel besides, a generous guess.
constexpr long PTY_KB = 64;
// Pseudo-terminals left for everything else on the machine.
constexpr long PTYS_LEFT = 512;

long AvailableMemoryKb() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string name; meminfo >> name;) {
    long value = 0;
    meminfo >> value;
    if (name == "MemAvailable:") return value;
    meminfo.ignore(64, '\n');
  }
  return 0;
}

long ProcNumber(const char* path) {
  std::ifstream file(path);
  long value = 0;
  file >> value;
  return value;
}

// As many nodes as asked for, or as half the free memory allows at
// `perNodeKb` each, or as descriptors and pseudo-terminals can be had.
int BoundedNodeCount(int wanted, long perNodeKb) {
  const long byMemory = AvailableMemoryKb() / 2 / std::max(perNodeKb, 1L);
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  getrlimit(RLIMIT_NOFILE, &files);  // what the raise gave, if anything
  const long byDescriptors = static_cast<long>((files.rlim_cur - 64) / DESCRIPTORS_PER_NODE);
  const long byPtys =
      ProcNumber("/proc/sys/kernel/pty/max") - ProcNumber("/proc/sys/kernel/pty/nr") - PTYS_LEFT;
  return static_cast<int>(std::min({long{wanted}, byMemory, byDescriptors, byPtys}));
}

long OwnProportionalKb() { return ReadMemoryUse(getpid()).proportionalKb; }

// The nodes' sessions. At the end every node is hung up first, so that
// they all end together, then waited for; the sessions' destructors kill
// what is left.
struct Nodes {
  Nodes() = default;
  Nodes(const Nodes&) = delete;
  Nodes& operator=(const Nodes&) = delete;
  ~Nodes() {
    for (auto& node : sessions) node->HangUp();
    for (auto& node : sessions) node->WaitForExit(3s);
  }
  std::vector<std::unique_ptr<e2e::PtySession>> sessions;
};

}  // namespace

std::vector<Figure> MeasureManyNodes(const BenchOptions& options) {
  BenchGame game;
  Nodes nodes;
  const Clock::time_point startOfStarts = Clock::now();
  // The first node tells what a node costs.
  const long sideBeforeKb = OwnProportionalKb();
  game.AddNode(1);
  nodes.sessions.push_back(std::make_unique<e2e::PtySession>(game.FrontEnd(1)));
  ToTitleMenu(*nodes.sessions.back());
  const long perNodeKb = ReadMemoryUse(nodes.sessions.back()->Pid()).proportionalKb +
                         std::max(OwnProportionalKb() - sideBeforeKb, 0L) + PTY_KB;
  const int count = BoundedNodeCount(options.nodes, perNodeKb);
  const std::string name = Format("%d nodes waiting at the title menu", count);
  if (count < 1) return {{name, "not run: too little free memory", "", Verdict::Missed}};
  for (int node = 2; node <= count; ++node) {
    game.AddNode(node);
    nodes.sessions.push_back(std::make_unique<e2e::PtySession>(game.FrontEnd(node)));
    ToTitleMenu(*nodes.sessions.back());
    ThrowIfInterrupted();
  }
  const Milliseconds starting = Clock::now() - startOfStarts;

  std::vector<CpuTime> before;
  for (auto& node : nodes.sessions) before.push_back(ReadCpuTime(node->Pid()));
  const Clock::time_point start = Clock::now();
  // Nodes at the title menu send nothing: this side need not read.
  while (Clock::now() - start < options.nodesWindow) {
    std::this_thread::sleep_for(100ms);
    ThrowIfInterrupted();
  }
  double cpu = 0;
  long ticks = 0;
  for (std::size_t i = 0; i < nodes.sessions.size(); ++i) {
    const CpuTime after = ReadCpuTime(nodes.sessions[i]->Pid());
    cpu += after.milliseconds - before[i].milliseconds;
    ticks += after.ticks - before[i].ticks;
  }
  const Milliseconds window = Clock::now() - start;

  MemoryUse total;
  long largest = 0;
  for (auto& node : nodes.sessions) {
    const MemoryUse use = ReadMemoryUse(node->Pid());
    total.residentKb += use.residentKb;
    total.proportionalKb += use.proportionalKb;
    largest = std::max(largest, use.residentKb);
  }
  const double percent = cpu / window.count() * 100;
  return {{name + ": CPU of all",
           Format("%.3f %% (%.1f ms in %.0f s; /proc/<pid>/stat: %ld tick(s))", percent, cpu,
                  window.count() / 1000, ticks),
           "under 2 % of one core in all", MetWhen(percent < ALL_NODES_TARGET_PERCENT),
           Format("all %d started and at the menu in %.1f s", count, starting.count() / 1000)},
          {name + ": memory per process",
           Format("%.2f MB resident, %.2f MB proportional (Pss)",
                  static_cast<double>(total.residentKb) / count / 1024,
                  static_cast<double>(total.proportionalKb) / count / 1024),
           "reported", Verdict::Reported,
           Format("mean of %d; the largest %.2f MB resident; Pss shares the pages of the program "
                  "and its libraries among the nodes",
                  count, static_cast<double>(largest) / 1024)}};
}

}  // namespace vyndar::bench
