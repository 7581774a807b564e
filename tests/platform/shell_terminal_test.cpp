// The sysop's shell runs on standard input/output only when that is the
// sysop's own terminal: on a monitored node it may be the caller's line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/linux/real_system.h"
#include "tests/platform/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

TEST(ShellTerminal, WithoutTheSysopsTerminalNoShellRuns) {
  testing::TempDir dir;
  const std::string shell = dir.File("shell");
  testing::WriteFileBytes(shell, "#!/bin/sh\necho ran > \"$0.ran\"\n");
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  testing::ScopedEnvironment sysopShell("SHELL", shell);
  RealSystem system(0, nullptr);
  system.SetShellTerminal(false);
  system.RunShell();
  EXPECT_FALSE(std::filesystem::exists(shell + ".ran"));
  system.SetShellTerminal(true);
  system.RunShell();
  EXPECT_TRUE(std::filesystem::exists(shell + ".ran"));
}

}  // namespace
}  // namespace vyndar
