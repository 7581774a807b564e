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
  // Runs $SHELL (else /bin/sh) on standard input/output and waits for
  // it. The console must have handed the terminal back first
  // (Console::ReleaseTerminal). Does nothing unless standard input/output
  // is the sysop's terminal (SetShellTerminal): it may be the caller's line.
  void RunShell() override;
  void SetShellTerminal(bool sysopTerminal) { shellTerminal_ = sysopTerminal; }
  // The kernel's major version. Any Linux is new enough for the DOS 3
  // check, so the answer is never below 3.
  int OsMajorVersion() override;
  int ProcessId() override;

 private:
  std::vector<std::string> arguments_;
  bool shellTerminal_ = true;
};

}  // namespace vyndar
