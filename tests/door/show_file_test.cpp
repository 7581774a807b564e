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

TEST_F(ShowFileTest, SendsEveryByteOfTheFile) {
  for (const std::size_t length : {300u, 256u, 257u, 512u, 1u, 0u}) {
    const std::string bytes = PutScreenFile(length);
    door.ShowFile(" screen.dat ", FilePause::None, FileStop::OnStopKey);
    EXPECT_EQ(Sent(), bytes) << length;
  }
}

// A sysop's own screen whose last sequence ends the file: nothing of it is
// lost, so the text after it is not swallowed by a broken sequence.
TEST_F(ShowFileTest, AScreenEndingInAColourResetArrivesWhole) {
  Put("screen.dat", "\x1b[1;31mRed\x1b[0m");
  door.ShowFile("screen.dat", FilePause::None, FileStop::RunsToEnd);
  EXPECT_EQ(Sent(), "\x1b[1;31mRed\x1b[0m");
  EXPECT_EQ(console.Screen().At(1, 4).ch, ' ');
}

// ANSI art ends its text with Ctrl-Z and carries a record after it.
TEST_F(ShowFileTest, StopsBeforeTheFirstCtrlZ) {
  const struct {
    std::string file;
    std::string sent;
  } cases[] = {
      {"Hello\r\n\x1a", "Hello\r\n"},
      {"Hello\x1aSAUCE00 record\x1a", "Hello"},
      {"\x1a", ""},
      {std::string(300, 'a') + "\x1a" + std::string(300, 'b'), std::string(300, 'a')},
      {std::string(256, 'a') + "\x1a" + "b", std::string(256, 'a')},
  };
  for (const auto& c : cases) {
    Put("screen.dat", c.file);
    door.ShowFile("screen.dat", FilePause::None, FileStop::OnStopKey);
    EXPECT_EQ(Sent(), c.sent) << c.file.size();
  }
}

// Each of the game's own screens ends in Ctrl-Z: it goes out as before,
// all but that mark, with nothing of the screen changed.
TEST_F(ShowFileTest, TheGamesOwnScreensGoOutWholeButTheirEndMark) {
  int screens = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VYNDAR_SOURCE_DIR "/data")) {
    if (entry.path().extension() != ".dat" || entry.path().filename() == "MCOM.dat") continue;
    const std::string bytes = ReadBytes(entry.path());
    ASSERT_TRUE(bytes.ends_with('\x1a')) << entry.path();
    ASSERT_EQ(bytes.find('\x1a'), bytes.size() - 1) << entry.path();
    door.ShowFile(entry.path().string(), FilePause::None, FileStop::RunsToEnd);
    EXPECT_EQ(Sent(), bytes.substr(0, bytes.size() - 1)) << entry.path();
    ++screens;
  }
  EXPECT_EQ(screens, 15);
}

// The line is looked at once before each chunk and no more: the file's
// end is known without one more turn, so the caller's next keys wait for
// the next prompt.
TEST_F(ShowFileTest, OneLookAtTheLineForEachChunk) {
  for (const std::size_t length : {256u, 512u, 300u}) {
    PutScreenFile(length);
    line.Type("abcd");
    door.ShowFile("screen.dat", FilePause::None, FileStop::OnStopKey);
    EXPECT_EQ(line.incoming.size(), 4 - (length + 255) / 256) << length;
    line.incoming.clear();
  }
}

TEST_F(ShowFileTest, ShowsTheFileLocallyToo) {
  Put("screen.dat", "\x1b[2J\x1b[1;33mHello\r\n\x1a");
  door.ShowFile("screen.dat", FilePause::None, FileStop::RunsToEnd);
  EXPECT_EQ(console.Screen().RowText(1).substr(0, 5), "Hello");
  EXPECT_EQ(console.Screen().At(1, 1).attr, MakeAttribute(14, 0));
  EXPECT_EQ(console.Screen().ScrollBottom(), 23);
}

TEST_F(ShowFileTest, CallersQStopsItBetweenChunks) {
  const std::string bytes = PutScreenFile(1000);
  line.Type("aq");
  door.ShowFile("screen.dat", FilePause::None, FileStop::OnStopKey);
  EXPECT_EQ(Sent(), bytes.substr(0, 256));
}

TEST_F(ShowFileTest, StopKeysAreIgnoredWhenItCannotBeStopped) {
  const std::string bytes = PutScreenFile(600);
  line.Type("q");
  console.Press("x");
  door.ShowFile("screen.dat", FilePause::None, FileStop::RunsToEnd);
  EXPECT_EQ(Sent(), bytes);
}

TEST_F(ShowFileTest, LocalKeyStopsIt) {
  PutScreenFile(600);
  console.Press(" ");
  door.ShowFile("screen.dat", FilePause::None, FileStop::OnStopKey);
  EXPECT_EQ(Sent(), "");
}

TEST_F(ShowFileTest, MissingFileIsSaidAndPassedOver) {
  door.ShowFile("nothere.dat", FilePause::None, FileStop::OnStopKey);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("File not found!"), std::string::npos);
  EXPECT_NE(sent.find('\a'), std::string::npos);
  EXPECT_EQ(clock.waitedMs, 2000);
}

TEST_F(ShowFileTest, PauseTwoWaitsForTheCallersStopKey) {
  PutScreenFile(10);
  clock.onWait = [this] { return line.DeliverNextAnswer(); };
  line.TypeAnswers({"a", "X"});
  door.ShowFile("screen.dat", FilePause::StopKey, FileStop::OnStopKey);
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
  door.ShowFile("screen.dat", FilePause::None, FileStop::OnStopKey);
  door.GetInput({.timeoutSecs = 1, .prompt = "Next: "});
  ASSERT_FALSE(sentAtWait.empty());
  EXPECT_TRUE(sentAtWait[0].starts_with(bytes));
  EXPECT_TRUE(sentAtWait[0].ends_with("Next: " + Esc("0m")));
  EXPECT_EQ(line.writes, 1);
}

TEST_F(ShowFileTest, PauseTwoEndsWhenTheCallerHangsUp) {
  PutScreenFile(10);
  clock.onWait = [this] {
    line.carrier = false;
    return false;
  };
  EXPECT_THROW(door.ShowFile("screen.dat", FilePause::StopKey, FileStop::OnStopKey), SessionEnded);
}

}  // namespace
}  // namespace vyndar
