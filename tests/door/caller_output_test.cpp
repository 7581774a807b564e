// What the caller receives when the door sends the changes of his screen:
// the exact bytes of each write, when the door's own bytes go out instead,
// and who gets the changes.

#include "door/caller_output.h"

#include <gtest/gtest.h>

#include "door/command_line.h"
#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

class CallerOutputTest : public DoorTest {
 protected:
  CallerOutputTest() {
    session.localDisplay = 0;
    session.screenChanges = 1;
  }

  // The door's screen begins as the programs' screens do: a text, so the
  // colours are known, and a clear.
  void ClearedScreenShown() {
    door.Display("", {.row = 1, .col = 1});
    door.ClearScreen(0);
    door.Pause(1);
    Sent();
  }
};

TEST_F(CallerOutputTest, ARedrawSendsOnlyWhatChanged) {
  ClearedScreenShown();
  door.Display("Hello", {.fg = 15, .row = 5, .col = 10});
  door.Pause(1);
  // The clear left the colours bright white.
  EXPECT_EQ(Sent(), "\x1b[5;10HHello\x1b[0m");

  const int writes = line.writes;
  door.Display("Hello", {.fg = 15, .row = 5, .col = 10});
  door.Pause(1);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(line.writes, writes) << "nothing to write at all";

  door.Display("Hullo", {.fg = 15, .row = 5, .col = 10});
  door.Pause(1);
  // Back to the u, bright, the u, on to where the text ended, colours reset.
  EXPECT_EQ(Sent(), Esc("4D") + Esc("1m") + "u" + Esc("3C") + Esc("0m"));
}

TEST_F(CallerOutputTest, AClearOverAFullScreenGoesOutAsTheClearAndTheChanges) {
  ClearedScreenShown();
  for (int row = 1; row <= 23; ++row) door.Display(std::string(79, '#'), {.row = row, .col = 1});
  door.Pause(1);
  Sent();
  door.ClearScreen(0);
  door.Display("x", {.fg = 7, .row = 1, .col = 1});
  door.Pause(1);
  // From a known state SGR 1 is enough; the cursor must be placed, as a
  // VT100 leaves it where it was.
  EXPECT_EQ(Sent(), Esc("1m") + Esc("2J") + Esc("H") + Esc("0m") + "x");
}

TEST_F(CallerOutputTest, TheDoorsBytesGoOutWhenTheChangesAreNoShorter) {
  ClearedScreenShown();
  door.NewLine(1);
  door.Pause(1);
  EXPECT_EQ(Sent(), "\r\n");
}

TEST_F(CallerOutputTest, TheCursorQueryAndBellsStillGoOut) {
  ClearedScreenShown();
  door.DetectTerminal();
  EXPECT_EQ(Sent(), Esc("6n") + Esc("6n")) << "the query as it is, twice without an answer";

  door.Display("", {.fg = 15, .beep = true, .row = 1, .col = 1});
  door.Pause(1);
  EXPECT_EQ(Sent(), Esc("0m") + "\a") << "the text left the colours reset";
}

TEST_F(CallerOutputTest, BytesTheModelDoesNotFollowGoOutAsTheyAreUntilAFullClear) {
  ClearedScreenShown();
  const std::string insertLines = "\x1b[2L";
  door.Display(insertLines, {.row = 3, .col = 1});
  door.Pause(1);
  EXPECT_EQ(Sent(), Esc("3;1f") + Esc("1;37;40m") + insertLines + Esc("0m"));
  door.Display("Hello", {.row = 5, .col = 10});
  door.Pause(1);
  EXPECT_EQ(Sent(), Esc("5;10f") + Esc("1;37;40m") + "Hello" + Esc("0m"));

  door.ClearScreen(0);
  door.Display("Hello", {.row = 5, .col = 10});
  door.Pause(1);
  Sent();
  door.Display("Hello", {.row = 5, .col = 10});
  door.Pause(1);
  EXPECT_EQ(Sent(), "") << "the clear made the screen known again";
}

TEST_F(CallerOutputTest, TheHangUpCommandGoesToTheModemAsItIs) {
  ClearedScreenShown();
  session.dropFileKind = 5;
  SessionEndCode([&] { door.DoorExit(CallEnd::HangUp); });
  EXPECT_NE(line.sent.find("ATH1\r\n"), std::string::npos);
}

TEST_F(CallerOutputTest, TheOtherProgramStartsWithTheColoursThisOneLeft) {
  ClearedScreenShown();
  door.Display("Loading", {.fg = 15, .row = 8, .col = 31});
  const auto environment = door.HandOverCallerScreen();
  EXPECT_EQ(Sent(), Esc("8;31H") + "Loading" + Esc("0m"))
      << "what is pending goes out before the other program starts";
  ASSERT_EQ(environment.size(), 1u);
  EXPECT_EQ(environment[0].first, CALLER_COLOURS_VARIABLE);
  EXPECT_EQ(environment[0].second, "7");

  // The other program's first screen: its clear is in known colours, so
  // it can go out as the clear and the changes.
  FakeSystem started;
  started.environment[CALLER_COLOURS_VARIABLE] = environment[0].second;
  FakeLine otherLine;
  otherLine.Open({});
  Door other(otherLine, console, clock, started);
  other.session = session;
  other.ClearScreen(0);
  other.Display(std::string(70, '-'), {.fg = 14, .row = 2, .col = 5});
  other.Pause(1);
  EXPECT_EQ(otherLine.TakeSent(),
            Esc("1m") + Esc("2J") + Esc("2;5H") + Esc("33m") + std::string(70, '-') + Esc("0m"));
}

TEST_F(CallerOutputTest, WithoutTheChangesEveryByteGoesOutAsTheDoorSentIt) {
  session.screenChanges = -1;
  ClearedScreenShown();
  door.Display("Hello", {.row = 5, .col = 10});
  door.Pause(1);
  door.Display("Hello", {.row = 5, .col = 10});
  door.Pause(1);
  EXPECT_EQ(Sent(), Esc("5;10f") + Esc("1;37;40m") + "Hello" + Esc("0m") + Esc("5;10f") +
                        Esc("1;37;40m") + "Hello" + Esc("0m"));
}

// A line that turns control glyphs into printable ones draws them on every
// terminal; the screen model counts on that.
TEST(CallerScreen, ControlGlyphsTheLineTranslatesAreDrawnForSure) {
  const std::pair<CallerCharset, bool> cases[] = {
      {CallerCharset::Cp437, false}, {CallerCharset::Printable, true}, {CallerCharset::Utf8, true}};
  for (const auto& [charset, sure] : cases) {
    FakeLine line;
    DoorSession session;
    CallerOutput output(line, session, "7");
    output.Open({.charset = charset});
    output.Send("\x1b[0m\x1b[H\x1b[2J\x1b[5;5f\x10\x11 ship \x18");
    output.Flush();
    EXPECT_EQ(output.CallerScreen().Certain().cursor, sure) << static_cast<int>(charset);
    EXPECT_TRUE(output.CallerScreen().Certain().cells);
    // NUL passes every translation as it is: drawn by some terminals only.
    output.Send("\x1b[6;6f" + std::string(1, '\0'));
    output.Flush();
    EXPECT_FALSE(output.CallerScreen().Certain().cursor) << static_cast<int>(charset);
  }
}

TEST(SendsScreenChanges, ForAnsiCallersBelow19200BitsUnlessTheSysopSays) {
  struct Case {
    const char* baud;
    int16_t ansi;
    int16_t local;
    int16_t words;
    bool changes;
  } cases[] = {
      {"2400", -1, 0, 0, true},   {"14400", -1, 0, 0, true}, {"19200", -1, 0, 0, false},
      {"38400", -1, 0, 0, false}, {"0", -1, 0, 0, false},    {"", -1, 0, 0, false},
      {"2400", 0, 0, 0, false},   {"2400", -1, 1, 0, false}, {"2400", -1, 0, -1, false},
      {"38400", -1, 0, 1, true},  {"38400", 0, 0, 1, false}, {"LOCAL", -1, 1, 1, false},
  };
  for (const Case& c : cases) {
    DoorSession session;
    session.baudText = c.baud;
    session.ansiMode = c.ansi;
    session.localOnly = c.local;
    session.screenChanges = c.words;
    EXPECT_EQ(SendsScreenChanges(session), c.changes)
        << c.baud << " ansi " << c.ansi << " local " << c.local << " words " << c.words;
  }
}

TEST(SendsScreenChanges, TheCommandLineWordsAreWholeWordsInAnyCase) {
  const std::pair<const char*, int16_t> cases[] = {
      {"node1.cfg /FD /CHANGES", 1},
      {"node1.cfg /changes /FD", 1},
      {"node1.cfg /NOCHANGES", -1},
      {"node1.cfg /NoChanges", -1},
      {"node1.cfg /FD", 0},
      {"node1.cfg /CHANGESX", 0},
      {"/CHANGES", 0},  // the configuration path, not a word after it
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(ParseCommandLine(line, "").screenChanges, expected) << line;
  }
}

}  // namespace
}  // namespace vyndar
