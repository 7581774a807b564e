#pragma once
// The operating system as the programs see it.

#include <optional>
#include <string>
#include <vector>

namespace vyndar {

class System {
 public:
  virtual ~System() = default;
  // The value of an environment variable; empty when it is not set.
  virtual std::string Environment(const std::string& name) = 0;
  // The command-line arguments after the program name.
  virtual std::vector<std::string> Arguments() = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Runs the sysop's shell ($SHELL, else /bin/sh) on the local terminal and
  // waits for it to end.
  virtual void RunShell() = 0;
  virtual int OsMajorVersion() = 0;
  // This process's id. The front end and the simulator share it: each
  // starts the other in its own place.
  virtual int ProcessId() = 0;
};

// The whole command line as one text, the arguments joined by blanks.
std::string JoinedCommandLine(System& system);

}  // namespace vyndar
