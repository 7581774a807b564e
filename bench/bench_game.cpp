/*
 * Builds a throwaway game directory and the commands that start front ends in it. Construction
 * copies the built game; AddNode then writes one node's two files, and FrontEnd names the
 * configuration by a path relative to the copy, which is also the working directory. A node must
 * therefore be added before its program is started. FrontEndUnder wraps what FrontEnd returns, so
 * both run the same command.
 */
#include "bench/bench_game.h"

#include <filesystem>
#include <sstream>

namespace vyndar::bench {
namespace {

namespace fs = std::filesystem;

// The same seed every run, so every run flies the same sector.
const std::vector<std::string> ENVIRONMENT = {"VYNDAR_SEED=7"};

std::string NodeDirectory(int node) { return "node" + std::to_string(node); }

// The sample DOOR.SYS, made a remote caller's on COM1 at the given node.
std::string DoorSys(int node) {
  std::istringstream sample(
      testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(sample, line);) {
    // getline takes off only the \n; a \r left here would be doubled by the \r\n added below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  lines.at(0) = "COM1:";
  lines.at(3) = std::to_string(node);
  lines.at(9) = "BENCH CALLER";
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

BenchGame::BenchGame() { fs::copy(VYNDAR_GAME_DIR, dir_.Path(), fs::copy_options::recursive); }

void BenchGame::AddNode(int node) {
  const std::string directory = NodeDirectory(node);
  fs::create_directory(dir_.Path() / directory);
  testing::WriteFileBytes(File(directory + "/DOOR.SYS"), DoorSys(node));
  testing::WriteFileBytes(File(directory + "/DOOR.CFG"),
                          directory + "/DOOR.SYS\r\nBench BBS\r\nSam\r\nSysop\r\n");
}

e2e::PtyProgram BenchGame::FrontEnd(int node, const std::vector<std::string>& words) const {
  e2e::PtyProgram frontEnd{.path = File("vyndar10"),
                           .arguments = {NodeDirectory(node) + "/DOOR.CFG", "/FD"},
                           .workingDirectory = dir_.Path().string(),
                           .environment = ENVIRONMENT};
  frontEnd.arguments.insert(frontEnd.arguments.end(), words.begin(), words.end());
  return frontEnd;
}

e2e::PtyProgram BenchGame::FrontEndUnder(const std::string& program,
                                         std::vector<std::string> options, int node) const {
  e2e::PtyProgram frontEnd = FrontEnd(node);
  // The order matters: options, then the game's path, then its arguments, as in "strace -f
  // vyndar10 node2/DOOR.CFG /FD".
  options.push_back(frontEnd.path);
  options.insert(options.end(), frontEnd.arguments.begin(), frontEnd.arguments.end());
  frontEnd.path = program;
  frontEnd.arguments = options;
  return frontEnd;
}

}  // namespace vyndar::bench
