#pragma once
// A game directory of the benchmark's own: a copy of the built game, and
// for each node a configuration file and a DOOR.SYS of a remote caller in
// node<N>/, as a sysop sets up many nodes on one game. Removed with
// everything in it at the end.

#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::bench {

class BenchGame {
 public:
  BenchGame();

  // Writes node<N>/DOOR.CFG and node<N>/DOOR.SYS.
  void AddNode(int node);
  // vyndar10 for the caller of that node, on standard input/output, with
  // further words on its command line.
  e2e::PtyProgram FrontEnd(int node, const std::vector<std::string>& words = {}) const;
  // The same front end run under another program (strace) that is handed
  // the front end's command line.
  e2e::PtyProgram FrontEndUnder(const std::string& program, std::vector<std::string> options,
                                int node) const;
  std::string File(const std::string& name) const { return dir_.File(name); }

 private:
  testing::TempDir dir_;
};

}  // namespace vyndar::bench
