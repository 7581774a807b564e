// The harness's wait for a key wait, proved on small shell programs and on
// the door's own wait: it holds while the program prints, sleeps or reads
// something else, and ends once the program reads the terminal with all
// its output read; after keys it waits for the next read, not the one the
// keys end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/key_wait.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;

PtyProgram Shell(const std::string& script) {
  return {.path = "/bin/sh",
          .arguments = {"-c", "stty -echo; " + script},
          .environment = {"PATH=/usr/bin:/bin"}};
}

TEST(KeyWait, HoldsWhileTheProgramSleepsAndEndsAtItsRead) {
  // Quiet for a moment, but no key wait.
  PtySession program(Shell("printf before; sleep 0.5; printf after; read line"));
  ASSERT_TRUE(program.WaitForKeyWait(5s)) << program.ReaderState();
  EXPECT_EQ(program.Row(1), "beforeafter");
}

TEST(KeyWait, HoldsUntilEverythingTheProgramPrintedIsRead) {
  PtySession program(
      Shell("i=0; while [ $i -lt 3000 ]; do printf 'line %d\\r\\n' $i; i=$((i+1)); done;"
            " printf last; read line"));
  ASSERT_TRUE(program.WaitForKeyWait(10s)) << program.ReaderState();
  EXPECT_EQ(program.Row(24), "last");
  EXPECT_EQ(program.Row(23), "line 2999");
}

TEST(KeyWait, AfterKeysItWaitsForTheNextRead) {
  PtySession program(Shell("read first; sleep 0.3; printf 'second?'; read second; printf done"));
  for (int key = 0; key < 2; ++key) {
    ASSERT_TRUE(program.WaitForKeyWait(5s)) << program.ReaderState();
    EXPECT_EQ(program.Row(1), key == 0 ? "" : "second?");
    program.Send("y\r");
  }
  EXPECT_EQ(program.WaitForExit(5s), 0);
  EXPECT_EQ(program.Row(1), "second?done");
}

TEST(KeyWait, AReadOfAnotherFileIsNoKeyWait) {
  testing::TempDir directory;
  PtyProgram reader = Shell("mkfifo pipe; exec 3<>pipe; printf ready; read line <&3");
  reader.workingDirectory = directory.Path().string();
  PtySession program(reader);
  ASSERT_TRUE(program.WaitForText("ready", 5s));
  EXPECT_FALSE(program.WaitForKeyWait(300ms)) << program.ReaderState();
}

TEST(KeyWait, AProgramThatEndedWaitsForNoKey) {
  PtySession program(Shell("exit 0"));
  EXPECT_EQ(program.WaitForExit(5s), 0);
  EXPECT_FALSE(program.WaitForKeyWait(5s));
}

TEST(KeyWait, AProgramThatOpenedTheTerminalAsItsLineReadsItsKeys) {
  PtySession line(PtyTerminal{});
  PtySession program(Shell("printf 'on the line?' >" + line.DeviceName() + "; read answer <" +
                           line.DeviceName() + "; printf 'got %s' \"$answer\""));
  line.ReadBy(program);
  ASSERT_TRUE(line.WaitForKeyWait(5s)) << line.ReaderState();
  EXPECT_EQ(line.Row(1), "on the line?");
  line.Send("yes\r");
  ASSERT_TRUE(program.WaitForText("got yes", 5s)) << program.ScreenText();
}

// The door polls the caller's line and wakes on the clock now and then:
// that poll is its wait for a key.
TEST(KeyWait, TheDoorsPollForTheCallersLineIsAKeyWait) {
  FaultGame game;
  PtySession caller(game.FrontEnd());
  ASSERT_TRUE(caller.WaitForKeyWait(10s)) << caller.ReaderState() << "\n" << caller.ScreenText();
  EXPECT_NE(caller.ScreenText().find("Press SPACE to report to the bridge"), std::string::npos)
      << caller.ScreenText();
  caller.Send(" ");
  ASSERT_TRUE(caller.WaitForKeyWait(10s)) << caller.ReaderState() << "\n" << caller.ScreenText();
  EXPECT_NE(caller.ScreenText().find("Start simulator"), std::string::npos) << caller.ScreenText();
}

}  // namespace
}  // namespace vyndar::e2e
