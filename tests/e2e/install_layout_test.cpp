// cmake --install of this build: a game directory with both programs, the
// monitor and the data files, the manual pages, and the sysop's
// configuration not replaced when it is installed again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace vyndar::e2e
