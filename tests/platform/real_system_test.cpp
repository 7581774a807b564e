/*
 * Checks the Linux system, clock and platform objects against the real operating system rather
 * than fakes: real environment variables, temporary files, a shell script that is run, and a pipe.
 * CommandLine builds the argc and argv pair that RealSystem and RealPlatform take. Where a test
 * changes a variable it later needs undone, ScopedEnvironment puts the old state back when the
 * test ends.
 */
#include "platform/linux/real_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/real_clock.h"
#include "platform/linux/real_platform.h"
#include "tests/platform/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::ScopedEnvironment;
using testing::TempDir;

// argv as main receives it.
class CommandLine {
 public:
  // The pointers lead into the strings held in words_, so words_ must not change once they are
  // collected, and a copy of the object would still point into the strings of the first.
  explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {
    for (std::string& word : words_) pointers_.push_back(word.data());
    // argv ends with a null pointer that argc does not count: three words give argc 3 and four
    // pointers.
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

TEST(RealSystem, ArgumentsAreThoseAfterTheProgramName) {
  CommandLine commandLine({"vyndar10", "C:\\DOOR.CFG", "/FD"});
  RealSystem system(commandLine.argc(), commandLine.argv());
  EXPECT_EQ(system.Arguments(), (std::vector<std::string>{"C:\\DOOR.CFG", "/FD"}));
  EXPECT_EQ(JoinedCommandLine(system), "C:\\DOOR.CFG /FD");
}

TEST(RealSystem, EnvironmentIsEmptyWhenNotSet) {
  RealSystem system(0, nullptr);
  unsetenv("VYNDAR_TEST_UNSET");
  EXPECT_EQ(system.Environment("VYNDAR_TEST_UNSET"), "");
  // Set after the system object was built, so the value must be looked up at the call, not
  // remembered from construction.
  ScopedEnvironment node("VYNDAR_TEST_NODE", "3");
  EXPECT_EQ(system.Environment("VYNDAR_TEST_NODE"), "3");
}

TEST(RealSystem, FileExistsOnlyForFiles) {
  TempDir dir;
  testing::WriteFileBytes(dir.File("DOOR.SYS"), "x");
  RealSystem system(0, nullptr);
  EXPECT_TRUE(system.FileExists(dir.File("DOOR.SYS")));
  EXPECT_FALSE(system.FileExists(dir.File("missing")));
  EXPECT_FALSE(system.FileExists(dir.Path().string()));
}

TEST(RealSystem, RunShellRunsTheSysopsShellAndWaitsForIt) {
  TempDir dir;
  const std::string shell = dir.File("shell");
  // The script writes beside itself, to its own path plus ".ran", and only after a short sleep; a
  // RunShell that returned early would find no file to read below.
  testing::WriteFileBytes(shell, "#!/bin/sh\nsleep 0.2\necho done > \"$0.ran\"\n");
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  ScopedEnvironment sysopShell("SHELL", shell);
  RealSystem system(0, nullptr);
  system.RunShell();
  EXPECT_EQ(testing::ReadFileBytes(shell + ".ran"), "done\n");
}

TEST(RealClock, WaitForInputSeesADescriptorWithInput) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  RealClock clock;
  // The -1 stands for a source that is absent; it must neither count as input nor hide the pipe
  // behind it.
  const int handles[] = {-1, pipeEnds[0]};
  EXPECT_FALSE(clock.WaitForInput(handles, 0));
  ASSERT_EQ(write(pipeEnds[1], "k", 1), 1);
  EXPECT_TRUE(clock.WaitForInput(handles, 1000));
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST(RealClock, TimeOfDayAgreesWithTheDate) {
  RealClock clock;
  const LocalTime now = clock.Now();
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  const int64_t ms = clock.MillisecondsNow();
  EXPECT_GE(ms, 0);
  // One day is 86,400,000 ms, and midnight starts again at 0, so the limit itself is never
  // reached.
  EXPECT_LT(ms, 24LL * 3600 * 1000);
}

TEST(RealPlatform, WithTheCallerOnStandardIoTheConsoleIsHeadless) {
  CommandLine commandLine({"vyndar10", "door.cfg", "/FD"});
  RealPlatform platform(commandLine.argc(), commandLine.argv(), true);
  EXPECT_EQ(platform.console->KeyboardHandle(), -1);
  EXPECT_EQ(platform.system.Arguments(), (std::vector<std::string>{"door.cfg", "/FD"}));
}

}  // namespace
}  // namespace vyndar
