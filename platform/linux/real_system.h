#pragma once
// The operating system as the programs see it, on Linux.

#include <string>
#include <vector>

#include "platform/system.h"

namespace vyndar {

class RealSystem : public System {
 public:
  RealSystem(int argc, char** argv);

  std::string Environment(const std::string& name) override;
  std::vector<std::string> Arguments() override { return arguments_; }
  bool FileExists(const std::string& path) override;
  // Runs $SHELL (else /bin/sh) and waits for it. The console must have
  // handed the terminal back first (Console::ReleaseTerminal).
  void RunShell() override;
  // The kernel's major version. Any Linux is new enough for the DOS 3
  // check, so the answer is never below 3.
  int OsMajorVersion() override;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace vyndar
