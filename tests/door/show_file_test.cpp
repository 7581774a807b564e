// ShowFile: a screen file sent unchanged in chunks, stopped by the caller
// or a local key, with its two ways of ending.

#include <gtest/gtest.h>

#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

class ShowFileTest : public DropFileTest {
 protected:
  ShowFileTest() {
    session.localDisplay = -1;
    session.localOnly = 0;
    session.ansiMode = -1;
    session.minutesLeft = 60;
  }

  // A file of `length` bytes, each telling its position.
  std::string PutScreenFile(std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('A' + i % 26);
    Put("screen.dat", bytes);
    return bytes;
  }
};

TEST_F(ShowFileTest, SendsAllButTheLastByte) {
  for (const std::size_t length : {300u, 256u, 257u, 1u, 0u}) {
    const std::string bytes = PutScreenFile(length);
    door.ShowFile(" screen.dat ", 0, 1);
    EXPECT_EQ(Sent(), bytes.substr(0, length == 0 ? 0 : length - 1)) << length;
  }
}

TEST_F(ShowFileTest, ShowsTheFileLocallyToo) {
  Put("screen.dat", "\x1b[2J\x1b[1;33mHello\r\n\x1a");
  door.ShowFile("screen.dat", 0, 0);
  EXPECT_EQ(console.Screen().RowText(1).substr(0, 5), "Hello");
  EXPECT_EQ(console.Screen().At(1, 1).attr, MakeAttribute(14, 0));
  EXPECT_EQ(console.Screen().ScrollBottom(), 23);
}

TEST_F(ShowFileTest, CallersQStopsItBetweenChunks) {
  const std::string bytes = PutScreenFile(1000);
  line.Type("aq");
  door.ShowFile("screen.dat", 0, 1);
  EXPECT_EQ(Sent(), bytes.substr(0, 256));
}

TEST_F(ShowFileTest, StopKeysAreIgnoredWhenItCannotBeStopped) {
  const std::string bytes = PutScreenFile(600);
  line.Type("q");
  console.Press("x");
  door.ShowFile("screen.dat", 0, 0);
  EXPECT_EQ(Sent(), bytes.substr(0, 599));
}

TEST_F(ShowFileTest, LocalKeyStopsIt) {
  PutScreenFile(600);
  console.Press(" ");
  door.ShowFile("screen.dat", 0, 1);
  EXPECT_EQ(Sent(), "");
}

TEST_F(ShowFileTest, MissingFileIsSaidAndPassedOver) {
  door.ShowFile("nothere.dat", 0, 1);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("File not found!"), std::string::npos);
  EXPECT_NE(sent.find('\a'), std::string::npos);
  EXPECT_EQ(clock.waitedMs, 2000);
}

TEST_F(ShowFileTest, PauseTwoWaitsForTheCallersStopKey) {
  PutScreenFile(10);
  clock.onWait = [this] { return line.DeliverNextAnswer(); };
  line.TypeAnswers({"a", "X"});
  door.ShowFile("screen.dat", 2, 1);
  EXPECT_TRUE(line.answers.empty());
  EXPECT_TRUE(line.incoming.empty());
}

// The file goes out with what follows it, in the one write before the
// program waits for the caller.
TEST_F(ShowFileTest, TheFileAndThePromptAfterItGoOutInOneWrite) {
  const std::string bytes = PutScreenFile(600);
  session.minutesLeft = 60;
  std::vector<std::string> sentAtWait;
  clock.atEachWait = [&] { sentAtWait.push_back(line.sent); };
  door.ShowFile("screen.dat", 0, 1);
  door.GetInput({.timeoutSecs = 1, .prompt = "Next: "});
  ASSERT_FALSE(sentAtWait.empty());
  EXPECT_TRUE(sentAtWait[0].starts_with(bytes.substr(0, 599)));
  EXPECT_TRUE(sentAtWait[0].ends_with("Next: " + Esc("0m")));
  EXPECT_EQ(line.writes, 1);
}

TEST_F(ShowFileTest, PauseTwoEndsWhenTheCallerHangsUp) {
  PutScreenFile(10);
  clock.onWait = [this] {
    line.carrier = false;
    return false;
  };
  EXPECT_THROW(door.ShowFile("screen.dat", 2, 1), SessionEnded);
}

}  // namespace
}  // namespace vyndar
