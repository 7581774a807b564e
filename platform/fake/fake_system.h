#pragma once
// The operating system for tests: a set environment and command line, and
// a count of shells run.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/system.h"

namespace vyndar {

class FakeSystem : public System {
 public:
  std::map<std::string, std::string> environment;
  std::vector<std::string> arguments;
  int shellsRun = 0;
  // Runs while the "shell" is open, to let a test look at the state then.
  std::function<void()> duringShell;
  int osMajorVersion = 6;
  int processId = 4242;

  std::string Environment(const std::string& name) override;
  std::vector<std::string> Arguments() override { return arguments; }
  bool FileExists(const std::string& path) override;
  void RunShell() override;
  int OsMajorVersion() override { return osMajorVersion; }
  int ProcessId() override { return processId; }
};

}  // namespace vyndar
