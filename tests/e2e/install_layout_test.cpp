// cmake --install of this build: a game directory with both programs, the
// monitor and the data files, the manual pages, and the sysop's
// configuration not replaced when it is installed again. Then
// install-game's node files and short command line, run as the package
// has it (beside the programs, the data in share/games/vyndar), from
// this build's files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;

int InstallInto(const fs::path& prefix) {
  const fs::path buildDir = fs::path(VYNDAR_GAME_DIR).parent_path();
  const std::string command =
      "cmake --install '" + buildDir.string() + "' --prefix '" + prefix.string() + "' >/dev/null";
  return std::system(command.c_str());
}

TEST(InstallLayout, GameDirectoryWithTheProgramsAndTheDataFiles) {
  testing::TempDir prefix;
  ASSERT_EQ(InstallInto(prefix.Path()), 0);
  const fs::path game = prefix.Path() / "vyndar";
  for (const char* program : {"vyndar10", "vyndar2", "vyndar-monitor"}) {
    EXPECT_TRUE(fs::is_regular_file(game / program)) << program;
    EXPECT_NE(fs::status(game / program).permissions() & fs::perms::owner_exec, fs::perms::none)
        << program;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(VYNDAR_SOURCE_DIR "/data")) {
    const std::string name = entry.path().filename().string();
    if (name == "samples" || name == "vyndar.cfg") {
      EXPECT_FALSE(fs::exists(game / name)) << name << " is the sysop's to make";
    } else {
      EXPECT_EQ(testing::ReadFileBytes((game / name).string()),
                testing::ReadFileBytes(entry.path().string()))
          << name;
    }
  }

  for (const char* page : {"vyndar10.6", "vyndar2.6", "vyndar-monitor.6"}) {
    EXPECT_EQ(testing::ReadFileBytes((prefix.Path() / "share/man/man6" / page).string()),
              testing::ReadFileBytes(std::string(VYNDAR_SOURCE_DIR "/man/") + page))
        << page;
  }
  EXPECT_FALSE(fs::exists(prefix.Path() / "games")) << "the package's files are cpack's alone";

  // A sysop's own configuration under the sample's name stays as it is.
  const std::string own = "door32.sys\r\nNorthern Relay BBS\r\nMarla\r\nStone\r\n";
  testing::WriteFileBytes((game / "vyndar.cfg").string(), own);
  ASSERT_EQ(InstallInto(prefix.Path()), 0);
  EXPECT_EQ(testing::ReadFileBytes((game / "vyndar.cfg").string()), own);
}

// install-game as the package installs it, vyndar-install-game beside the
// programs and the data files in share/games/vyndar, made of this build's.
class InstallGame : public ::testing::Test {
 protected:
  InstallGame() {
    const fs::path data = package_.Path() / "share/games/vyndar";
    fs::create_directories(data);
    fs::copy(VYNDAR_GAME_DIR, data, fs::copy_options::recursive);
    fs::create_directory(package_.Path() / "games");
    for (const char* program : {"vyndar10", "vyndar2", "vyndar-monitor"}) {
      fs::rename(data / program, package_.Path() / "games" / program);
    }
    fs::copy_file(VYNDAR_SOURCE_DIR "/scripts/install-game", Script());
  }

  std::string Script() const { return package_.File("games/vyndar-install-game"); }

  // The script's exit code.
  int Run(const std::vector<std::string>& words) const {
    std::string command = "PATH=/usr/bin:/bin '" + Script() + "'";
    for (const std::string& word : words) command += " '" + word + "'";
    command += " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Game(const std::string& name = "") const { return game_.File("vyndar/" + name); }
  std::string Read(const std::string& name) const { return testing::ReadFileBytes(Game(name)); }

  testing::TempDir package_;
  testing::TempDir game_;
};

TEST_F(InstallGame, WritesAConfigurationForEachNodeAndLeavesTheSysopsOwn) {
  fs::create_directory(Game());
  const std::string own = "/bbs/mine/DOOR.SYS\nMine\nMy\nSelf\n";
  testing::WriteFileBytes(Game("node2.cfg"), own);
  ASSERT_EQ(Run({"--nodes", "3", "--drop-file", "/sbbs/node%N/DOOR32.SYS", "--bbs",
                 "Northern Relay BBS", "--sysop", "Marla Stone", Game()}),
            0);
  EXPECT_TRUE(fs::is_regular_file(Game("vyndar10")));
  EXPECT_EQ(Read("node1.cfg"), "/sbbs/node1/DOOR32.SYS\nNorthern Relay BBS\nMarla\nStone\n");
  EXPECT_EQ(Read("node2.cfg"), own);
  EXPECT_EQ(Read("node3.cfg"), "/sbbs/node3/DOOR32.SYS\nNorthern Relay BBS\nMarla\nStone\n");
  EXPECT_FALSE(fs::exists(Game("node4.cfg")));
  for (const fs::directory_entry& entry : fs::directory_iterator(Game())) {
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
  }

  // Again with more nodes: only the new ones are written.
  testing::WriteFileBytes(Game("node1.cfg"), own);
  ASSERT_EQ(Run({"--nodes", "4", "--drop-file", "wwiv", Game()}), 0);
  EXPECT_EQ(Read("node1.cfg"), own);
  EXPECT_EQ(Read("node4.cfg"), "/home/wwiv/e/4/temp/door.sys\nMy BBS\nThe\nSysop\n");
}

TEST_F(InstallGame, RefusesWhatWouldWriteNoUsefulNodeFiles) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--nodes", "0", "--drop-file", "mystic"},
        {"--nodes", "x", "--drop-file", "mystic"},
        {"--nodes", "3"},
        {"--drop-file", "mystic"},
        {"--nodes", "3", "--drop-file", "/sbbs/node1/DOOR32.SYS"},
        {"--nodes", "3", "--drop-file", "/sbbs/node%N/DOOR32.SYS\nLOCAL"},
        {"--nodes"}}) {
    std::vector<std::string> withDirectory = words;
    withDirectory.push_back(Game());
    EXPECT_EQ(Run(withDirectory), 2) << words[0] << " " << words.back();
    EXPECT_FALSE(fs::exists(Game())) << words[0] << " " << words.back();
  }
}

// The short command line for hosts that allow only a short one runs the
// node from any directory, with its node number even for a drop file that
// names none.
TEST_F(InstallGame, TheShortCommandLineRunsTheNode) {
  const std::string dropFiles = game_.File("bbs/node%N/DORINFO1.DEF");
  ASSERT_EQ(Run({"--nodes", "2", "--drop-file", dropFiles, Game()}), 0);
  fs::create_directories(game_.Path() / "bbs/node2");
  testing::WriteFileBytes(game_.File("bbs/node2/DORINFO1.DEF"),
                          "Northern Relay BBS\r\nMarla Stone\r\n\r\nCOM1\r\n38400 BAUD,N,8,1\r\n"
                          "0\r\nAQ\r\n\r\nLeeds, UK\r\n1\r\n50\r\n44\r\n");
  PtySession caller({.path = Game("vyndar-node"),
                     .arguments = {"2"},
                     .workingDirectory = package_.Path().string(),
                     .environment = {"VYNDAR_SEED=7"}});
  Expect(caller, "Press SPACE to report to the bridge");
  EXPECT_TRUE(fs::exists(Game("vyndar-monitor-2.sock")));
  caller.HangUp();
  caller.WaitForExit(std::chrono::seconds(10));
  EXPECT_NE(Read("VYNDAR.LOG").find("vyndar10 node 2 start: DORINFOx.DEF"), std::string::npos)
      << Read("VYNDAR.LOG");
}

}  // namespace
}  // namespace vyndar::e2e
