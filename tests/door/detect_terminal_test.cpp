// DetectTerminal: the cursor-position query and its answer.

#include <gtest/gtest.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

// Queries a fake terminal for its cursor position and checks the mode that results. ANSI starts
// off, so only a recognised answer can turn it on, and each wait hands over the next queued
// answer.
class DetectTerminalTest : public DoorTest {
 protected:
  DetectTerminalTest() {
    session.ansiMode = 0;
    clock.onWait = [this] { return line.DeliverNextAnswer(); };
  }
};

TEST_F(DetectTerminalTest, AnswerMakesAnAnsiSessionAtOnce) {
  line.TypeAnswers({"\x1b[12;1R"});
  door.DetectTerminal();
  EXPECT_EQ(session.ansiMode, -1);
  EXPECT_EQ(Sent(), "\x1b[6n");
  EXPECT_EQ(clock.waitedMs, 0);
  EXPECT_TRUE(line.incoming.empty());
}

// Two unanswered queries cost 4000 ms in all. Both starting modes are tried, since silence must
// neither grant ANSI nor take it away.
TEST_F(DetectTerminalTest, SilentTerminalIsAskedTwiceAndKeepsTheDropFilesMode) {
  for (const int16_t fromDropFile : {0, -1}) {
    session.ansiMode = fromDropFile;
    clock.waitedMs = 0;
    door.DetectTerminal();
    EXPECT_EQ(session.ansiMode, fromDropFile);
    EXPECT_EQ(Sent(), "\x1b[6n\x1b[6n");
    EXPECT_EQ(clock.waitedMs, 4000);
  }
}

TEST_F(DetectTerminalTest, WhatTheCallerTypedBeforeTheQueryIsNotTheAnswer) {
  // This byte is already waiting when the query goes out.
  line.Type("[");
  door.DetectTerminal();
  EXPECT_EQ(session.ansiMode, 0);
}

TEST_F(DetectTerminalTest, LocalSessionIsAnsiWithoutAsking) {
  session.localOnly = 1;
  door.DetectTerminal();
  EXPECT_EQ(session.ansiMode, -1);
  EXPECT_EQ(Sent(), "");
}

}  // namespace
}  // namespace vyndar
