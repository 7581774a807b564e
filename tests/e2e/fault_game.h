#pragma once
// A game directory of its own for the fault tests: the built game, a
// configuration and a DOOR.SYS for a remote caller on the stdio line, and
// what the tests look at afterwards: the files left, the drop file, the
// processes still running there.
//
//   FaultGame game;
//   game.PutHandOff();  // the simulator's sector, for node 1
//   PtySession caller(game.Simulator());
//   ...
//   const std::set<std::string> before = game.Files();
//   ... the session ...
//   EXPECT_EQ(game.Files(), With(before, {"VYNDAR.LOG"}, {"NODE1.map"}));
//   EXPECT_EQ(game.ProcessesLeftHere(), "");

#include <poll.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {

class FaultGame {
 public:
  // Line 16 of the DOOR.SYS, the caller's times on, is written "007": the
  // write-back writes the number as "7", which shows that it happened.
  static constexpr const char* TIMES_ON_AS_WRITTEN_BACK = "7";

  // The game with node 1 configured for the caller James Kirk; more nodes
  // can be added with PutConfiguration.
  FaultGame() {
    std::filesystem::copy(VYNDAR_GAME_DIR, directory_.Path(),
                          std::filesystem::copy_options::recursive);
    PutConfiguration(1, "JAMES KIRK");
  }
  // The game on a small disk of its own, a tmpfs of 64 MB, where the machine
  // lets the test mount one (OnItsOwnDisk() tells).
  struct OwnDisk {};
  explicit FaultGame(OwnDisk) {
    ownDisk_ = ::mount("tmpfs", Path().c_str(), "tmpfs", 0, "size=64m,mode=0700") == 0;
    if (!ownDisk_) return;
    std::filesystem::copy(VYNDAR_GAME_DIR, directory_.Path(),
                          std::filesystem::copy_options::recursive);
    PutConfiguration(1, "JAMES KIRK");
  }
  ~FaultGame() {
    if (ownDisk_) ::umount2(Path().c_str(), MNT_DETACH);
  }
  FaultGame(const FaultGame&) = delete;
  FaultGame& operator=(const FaultGame&) = delete;
  bool OnItsOwnDisk() const { return ownDisk_; }

  const std::filesystem::path& Path() const { return directory_.Path(); }
  std::string File(const std::string& name) const { return directory_.File(name); }

  // DOOR<node>.CFG naming node<node>/DOOR.SYS (the BBS's directory of the
  // node), whose caller is on COM1 (the stdio line with /FD) with an hour
  // left.
  void PutConfiguration(int node, const std::string& callerName) {
    testing::WriteFileBytes(File(ConfigurationName(node)),
                            DoorSysName(node) + "\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(3) = std::to_string(node);
    lines.at(9) = callerName;
    lines.at(15) = "007";
    doorSys_[node] = JoinedLines(lines);
    std::filesystem::create_directories(File("node" + std::to_string(node)));
    testing::WriteFileBytes(File(DoorSysName(node)), doorSys_[node]);
  }
  static std::string ConfigurationName(int node = 1) {
    return "DOOR" + std::to_string(node) + ".CFG";
  }
  static std::string DoorSysName(int node = 1) {
    return "node" + std::to_string(node) + "/DOOR.SYS";
  }
  // The drop file as the BBS wrote it.
  const std::string& DoorSysAtStart(int node = 1) const { return doorSys_.at(node); }
  std::vector<std::string> DoorSysLines(int node = 1) const {
    return TextLines(testing::ReadFileBytes(File(DoorSysName(node))));
  }
  // Whether the drop file was written back (its times-on line rewritten).
  bool DoorSysWrittenBack(int node = 1) const {
    const std::vector<std::string> lines = DoorSysLines(node);
    return lines.size() >= 16 && lines[15] == TIMES_ON_AS_WRITTEN_BACK;
  }

  // The sector of tests/fixtures/score/NODE1.map as NODE<node>.map: the
  // ship at (30, 59) below the home line, the objective at (32, 57), no
  // enemy. With `shipAboveHomeLine` the ship is at (30, 40) and the
  // objective at (32, 40), so that the mission command scores again and
  // again without completing the mission. The ship gets `shipName`.
  void PutHandOff(int node = 1, bool shipAboveHomeLine = false,
                  const std::string& shipName = "U.S.S. Kestrel") {
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/tests/fixtures/score/NODE1.map"));
    const auto cell = [&lines](int x, int y) -> std::string& { return lines.at(62 * x + y); };
    if (shipAboveHomeLine) {
      cell(30, 59) = "0";
      cell(32, 57) = "0";
      cell(30, 40) = "1";
      cell(32, 40) = "10";
    }
    std::string& items = lines.at(62 * 62);
    items.replace(items.rfind(",\"") + 2, std::string::npos, shipName + "\"");
    testing::WriteFileBytes(File("NODE" + std::to_string(node) + ".map"), JoinedLines(lines));
  }

  PtyProgram FrontEnd(int node = 1) const { return Program("vyndar10", node); }
  PtyProgram Simulator(int node = 1) const { return Program("vyndar2", node); }
  PtyProgram Program(const std::string& name, int node) const {
    return {.path = File(name),
            .arguments = {ConfigurationName(node), "/FD"},
            .workingDirectory = Path().string(),
            .environment = {"VYNDAR_SEED=7"}};
  }

  // The names in the directory (not in its subdirectories).
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Waits up to `timeout` for the processes whose current directory is
  // this one to end; names those still running by their command lines, a
  // line each. Empty when none is left.
  std::string ProcessesLeftHere(
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string left;
    for (const pid_t process : ProcessesHere()) {
      if (!EndsBy(process, deadline)) {
        left += "process " + std::to_string(process) + ": " + CommandLine(process) + "\n";
      }
    }
    return left;
  }

  // The ids of the processes whose current directory is this one.
  std::vector<pid_t> ProcessesHere() const {
    std::vector<pid_t> found;
    const std::filesystem::path here = std::filesystem::canonical(Path());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code error;
      const std::filesystem::path cwd = std::filesystem::read_symlink(entry.path() / "cwd", error);
      if (!error && cwd == here) found.push_back(std::stoi(name));
    }
    return found;
  }

 private:
  // Whether the process has ended, or ends before the deadline.
  static bool EndsBy(pid_t process, std::chrono::steady_clock::time_point deadline) {
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
    if (ended < 0) return true;  // gone already
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{ended, POLLIN, 0};
    const bool gone = ::poll(&watch, 1, static_cast<int>(std::max<long>(0, left.count()))) > 0;
    ::close(ended);
    return gone;
  }

  // The command line of a running process, its words apart by blanks.
  static std::string CommandLine(pid_t process) {
    std::string words = testing::ReadFileBytes("/proc/" + std::to_string(process) + "/cmdline");
    if (!words.empty() && words.back() == '\0') words.pop_back();
    std::replace(words.begin(), words.end(), '\0', ' ');
    return words;
  }

  testing::TempDir directory_;
  bool ownDisk_ = false;
  std::map<int, std::string> doorSys_;
};

// The set with `added` in it and `removed` taken out.
inline std::set<std::string> With(std::set<std::string> names,
                                  std::initializer_list<std::string> added,
                                  std::initializer_list<std::string> removed = {}) {
  for (const std::string& name : removed) names.erase(name);
  names.insert(added.begin(), added.end());
  return names;
}

}  // namespace vyndar::e2e
