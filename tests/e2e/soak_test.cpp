// The soak run (scripts/soak; not part of the ordinary test run): N nodes
// in one game directory, each with a caller who presses random keys for M
// seconds; a session that ends is followed by a new one. Nothing may crash
// or end in the error trap, the error log stays empty, and the memory of
// every program stays flat: sampled all along, a program's resident size
// after its first seconds grows by no more than a little.
//
//   scripts/soak 4 10      four nodes for ten minutes
//
// which runs this test with VYNDAR_SOAK_NODES and VYNDAR_SOAK_SECONDS.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A program's first seconds, in which it may still grow to its working size.
constexpr auto WARM_UP = 3s;
constexpr long ALLOWED_GROWTH_KB = 2048;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

// The keys a random caller presses: the commands of every screen, the
// answers of the prompts, some letters, Enter, Backspace and noise. On the
// front end's menus the caller mostly goes on towards a mission, so that
// the simulator gets its share of the keys.
const std::string KEYS = "AKPSTWLQIHNDGR?12345678 \r\x08YNCELOPAxyz*\x1b";

std::string KeysFor(const std::string& screen) {
  if (screen.find("Start simulator") != std::string::npos) return "SSSSSSSIHQ";
  if (screen.find("What rank do you hold?") != std::string::npos) return "CELOPA\r";
  if (screen.find("What shall we name your ship?") != std::string::npos) return "Kestrel\r";
  if (screen.find("Choose a mission") != std::string::npos) return "12345";
  return KEYS;
}

// The process's resident memory in kB and its program's name; nothing
// when it has gone.
std::optional<std::pair<std::string, long>> Sample(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string name;
  long rss = -1;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Name:", 0) == 0) name = line.substr(line.find_first_not_of(" \t", 5));
    if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
  }
  if (name.empty() || rss < 0) return std::nullopt;
  return std::make_pair(name, rss);
}

struct NodeReport {
  int sessions = 0;
  long keys = 0;
  std::map<std::string, int> runsOf;  // how often each program ran
  long largestGrowthKb = 0;
  std::string growthProgram;
  std::vector<std::string> failures;
};

NodeReport RunNode(const FaultGame& game, int node, Clock::time_point end) {
  static std::mutex starting;  // one program started at a time (see the many-nodes test)
  NodeReport report;
  std::mt19937 random(static_cast<unsigned>(node));
  std::uniform_int_distribution<int> pause(20, 250);

  while (Clock::now() < end) {
    std::optional<PtySession> caller;
    {
      const std::lock_guard<std::mutex> one(starting);
      caller.emplace(game.FrontEnd(node));
    }
    ++report.sessions;
    // One image of a program: what it weighed after its warm-up, and since.
    std::string program;
    Clock::time_point imageStart = Clock::now();
    long settledKb = -1;
    while (caller->Running() && Clock::now() < end) {
      const std::string keys = KeysFor(caller->ScreenText());
      caller->Send(std::string(
          1, keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)]));
      ++report.keys;
      caller->WaitForExit(std::chrono::milliseconds(pause(random)));
      if (!caller->Running()) break;
      const auto sample = Sample(caller->Pid());
      if (!sample) continue;
      if (sample->first != program) {  // the other program took the process's place
        program = sample->first;
        ++report.runsOf[program];
        imageStart = Clock::now();
        settledKb = -1;
      }
      if (Clock::now() - imageStart < WARM_UP) continue;
      if (settledKb < 0) settledKb = sample->second;
      if (sample->second - settledKb > report.largestGrowthKb) {
        report.largestGrowthKb = sample->second - settledKb;
        report.growthProgram = program;
      }
    }
    if (caller->Running()) caller->HangUp();
    const std::optional<int> exitCode = caller->WaitForExit(10s);
    if (exitCode != 0) {
      report.failures.push_back("node " + std::to_string(node) + ": a session ended with " +
                                (exitCode ? std::to_string(*exitCode) : "no end") + "\n" +
                                caller->ScreenText());
    }
  }
  return report;
}

TEST(Soak, DISABLED_CallersPressingRandomKeysOnManyNodes) {
  const int nodes = FromEnvironment("VYNDAR_SOAK_NODES", 4);
  const int seconds = FromEnvironment("VYNDAR_SOAK_SECONDS", 60);
  FaultGame game;
  for (int node = 1; node <= nodes; ++node) {
    game.PutConfiguration(node, std::string("CALLER ") + static_cast<char>('A' + (node - 1) % 26));
  }
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);

  std::vector<NodeReport> reports(nodes + 1);
  std::vector<std::thread> threads;
  for (int node = 1; node <= nodes; ++node) {
    threads.emplace_back([&, node] { reports[node] = RunNode(game, node, end); });
  }
  for (std::thread& thread : threads) thread.join();

  int sessions = 0;
  long keys = 0;
  for (int node = 1; node <= nodes; ++node) {
    const NodeReport& report = reports[node];
    sessions += report.sessions;
    keys += report.keys;
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
    EXPECT_LE(report.largestGrowthKb, ALLOWED_GROWTH_KB)
        << "node " << node << ": " << report.growthProgram << " grew by " << report.largestGrowthKb
        << " kB after its warm-up";
    std::cout << "node " << node << ": " << report.sessions << " sessions, " << report.keys
              << " keys,";
    for (const auto& [program, runs] : report.runsOf)
      std::cout << " " << program << " " << runs << "x,";
    std::cout << " largest growth after warm-up " << report.largestGrowthKb << " kB"
              << (report.growthProgram.empty() ? "" : " (" + report.growthProgram + ")") << "\n";
  }
  std::cout << nodes << " nodes, " << seconds << " s: " << sessions << " sessions, " << keys
            << " keys\n";
  EXPECT_FALSE(std::filesystem::exists(game.File("VOZIZO.ERR")))
      << testing::ReadFileBytes(game.File("VOZIZO.ERR"));
  EXPECT_EQ(game.ProcessesLeftHere(), "");
}

}  // namespace
}  // namespace vyndar::e2e
