#pragma once
// A program run without a terminal, as a host with pipes runs a door or a
// sysop's script runs a tool: standard input from /dev/null (or closed),
// standard output and standard error each collected on a pipe of its own.
//
//   const ProgramRun run = RunProgram({.path = game.File("vyndar10"),
//                                      .arguments = {"--version"},
//                                      .workingDirectory = game.Path().string()});
//   EXPECT_EQ(run.exitCode, 0);
//   EXPECT_EQ(run.out, "vyndar10 (Vyndar Dralhune) 1.0\n");

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vyndar::e2e {

struct ProgramToRun {
  std::string path{};
  std::vector<std::string> arguments{};
  std::string workingDirectory{};
  std::vector<std::string> environment{};  // "NAME=value"; the program gets only these
  std::function<void()> inChild{};         // runs in the child before the exec (a user change)
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

struct ProgramRun {
  // 128 + the signal for a program a signal ended; -1 when killed at the time-out.
  int exitCode = -1;
  std::string out;
  std::string error;
};

ProgramRun RunProgram(const ProgramToRun& program);

}  // namespace vyndar::e2e
