// The harness itself, proved on small shell programs: what they write lands
// on the independent terminal's screen where and how it should, the
// terminal answers the cursor query, keys and hang-ups reach the program.

#include "tests/e2e/pty_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;

// The tests adjust the returned value (charset, rows, directory) before they build a PtySession
// from it, since the session starts the program at once.
PtyProgram Shell(const std::string& script) {
  return {.path = "/bin/sh", .arguments = {"-c", script}, .environment = {"PATH=/usr/bin:/bin"}};
}

TEST(PtySession, PositionAndColourLandOnTheScreen) {
  // The raw string leaves the backslashes to the shell's printf. RED fills columns 10 to 12 of row
  // 5, the blue blank is column 13 and X column 14, so the cursor ends at column 15.
  PtySession caller(Shell(R"(printf '\033[2J\033[5;10H\033[1;31mRED\033[0;44m \033[5;33mX')"));
  ASSERT_TRUE(caller.WaitForText("RED", 5s)) << caller.ScreenText();
  ASSERT_EQ(caller.WaitForExit(5s), 0);

  EXPECT_EQ(caller.Row(5), "         RED X");
  EXPECT_EQ(caller.Text(5, 10, 3), "RED");
  TerminalCell red = caller.Cell(5, 10);
  EXPECT_EQ(red.fg, 12);  // bold red is light red
  EXPECT_EQ(red.bg, 0);
  EXPECT_TRUE(red.bold);
  EXPECT_EQ(caller.Cell(5, 13).bg, 1);  // ANSI 44 is PC blue
  TerminalCell blinking = caller.Cell(5, 14);
  EXPECT_EQ(blinking.fg, 6);  // ANSI 33 without bold is PC brown
  // Only the blank's sequence begins with 0, which clears bold; the later 5;33 resets nothing, so
  // X keeps the blue background.
  EXPECT_EQ(blinking.bg, 1);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(caller.Cell(1, 1).fg, 7);  // the terminal's default colours
  EXPECT_EQ(caller.Cursor(), (CursorPosition{5, 15}));
}

TEST(PtySession, Cp437BytesShowTheirGlyphs) {
  // The charset stays at its default, cp437 here: octal 311 is byte 0xC9, the corner ╔.
  PtySession caller(Shell(R"(printf '\311\315\273\r\n\272\260\272\r\n\310\315\274 \207\344\373')"));
  ASSERT_EQ(caller.WaitForExit(5s), 0);
  EXPECT_EQ(caller.Row(1), "╔═╗");
  EXPECT_EQ(caller.Row(2), "║░║");
  EXPECT_EQ(caller.Row(3), "╚═╝ çΣ√");
}

TEST(PtySession, Utf8TerminalTakesTheBytesAsUtf8) {
  // The three bytes of "═" in UTF-8; a cp437 terminal shows three glyphs.
  PtyProgram program = Shell(R"(printf '\342\225\220')");
  // Each charset needs a session of its own. In cp437 the bytes 0xE2, 0x95 and 0x90 are Γ, ò and
  // É.
  for (auto [charset, shown] : {std::pair{Charset::Cp437, "ΓòÉ"}, std::pair{Charset::Utf8, "═"}}) {
    program.charset = charset;
    PtySession terminal(program);
    ASSERT_EQ(terminal.WaitForExit(5s), 0);
    EXPECT_EQ(terminal.Row(1), shown);
  }
}

TEST(PtySession, AUtf8CharacterThatArrivesInTwoReadsIsOneGlyph) {
  // The pause parts the last byte of "═" from its first two, so the terminal must keep the
  // unfinished character until the next read.
  PtyProgram program = Shell(R"(printf 'ab\342\225'; sleep 0.3; printf '\220cd')");
  program.charset = Charset::Utf8;
  PtySession terminal(program);
  ASSERT_EQ(terminal.WaitForExit(5s), 0);
  EXPECT_EQ(terminal.Row(1), "ab═cd");
}

TEST(PtySession, AnswersTheCursorPositionQuery) {
  // Raw mode lets the reply through without a newline, and -echo keeps it off the screen. dd takes
  // exactly the seven bytes of ESC[7;12R, and tr turns the ESC into a visible E.
  PtySession caller(Shell(
      R"(stty raw -echo; printf '\033[7;12H\033[6n'; reply=$(dd bs=1 count=7 2>/dev/null | tr '\033' E); printf '\r\nreply=%s' "$reply")"));
  ASSERT_TRUE(caller.WaitForText("reply=", 5s)) << caller.ScreenText();
  ASSERT_EQ(caller.WaitForExit(5s), 0);
  EXPECT_EQ(caller.Row(8), "reply=E[7;12R");
  EXPECT_EQ(caller.QueriesAnswered(), 1);
}

TEST(PtySession, SilentTerminalLeavesTheQueryUnanswered) {
  // The program gives up waiting for an answer after half a second.
  PtySession caller(Shell(
      R"(stty raw -echo min 0 time 5; printf '\033[6n'; reply=$(dd bs=1 count=7 2>/dev/null | tr '\033' E); printf 'reply=[%s]' "$reply")"));
  caller.AnswerQueries(false);
  ASSERT_TRUE(caller.WaitForText("reply=", 5s)) << caller.ScreenText();
  // With min 0 and time 5 the read returns empty after five tenths of a second, which ends dd; the
  // brackets make the empty reply visible.
  EXPECT_EQ(caller.Row(1), "reply=[]");
  EXPECT_EQ(caller.QueriesAnswered(), 0);
}

TEST(PtySession, KeysReachTheProgram) {
  // Without echo, "Ada" can reach the screen only through the program's own greeting.
  PtySession caller(Shell(R"(stty -echo; printf 'name? '; read name; printf 'hello %s' "$name")"));
  ASSERT_TRUE(caller.WaitForText("name?", 5s));
  // Enter sends a carriage return, which the terminal line turns into the newline that ends the
  // shell's read.
  caller.Send("Ada\r");
  ASSERT_TRUE(caller.WaitForText("hello Ada", 5s)) << caller.ScreenText();
  EXPECT_EQ(caller.WaitForExit(5s), 0);
}

TEST(PtySession, CountsTheBytesAndReadsReceived) {
  // Each printf is one write; the second waits for a key, so the two
  // cannot arrive in one read.
  PtySession caller(Shell(R"(stty -echo; printf one; read key; printf two)"));
  // Seeing "one" before the key goes out proves that the first write was read by itself.
  ASSERT_TRUE(caller.WaitForText("one", 5s));
  caller.Send("\r");
  ASSERT_EQ(caller.WaitForExit(5s), 0);
  EXPECT_EQ(caller.Received(), "onetwo");
  EXPECT_EQ(caller.BytesReceived(), 6u);
  EXPECT_EQ(caller.ReadCalls(), 2u);

  caller.ResetReceived();
  EXPECT_EQ(caller.BytesReceived(), 0u);
  EXPECT_EQ(caller.ReadCalls(), 0u);
}

TEST(PtySession, ProgramGetsItsDirectoryEnvironmentAndTerminalSize) {
  // ${HOME-unset} prints "unset" only if the variable does not exist, so it shows that nothing
  // leaks in from the test's own environment. stty prints rows before columns.
  PtyProgram program = Shell(R"(printf '%s|%s|%s|' "$PWD" "$GREETING" "${HOME-unset}"; stty size)");
  program.workingDirectory = "/tmp";
  program.environment.push_back("GREETING=hi");
  program.rows = 25;
  PtySession caller(program);
  ASSERT_EQ(caller.WaitForExit(5s), 0);
  EXPECT_EQ(caller.Row(1), "/tmp|hi|unset|25 80");
}

TEST(PtySession, ReportsHowTheProgramEnded) {
  struct Case {
    const char* script;
    bool hangUp;
    int expected;
  };
  const Case cases[] = {
      {"exit 0", false, 0},
      {"exit 62", false, 62},
      {"printf ready; read line", true, 128 + 1},  // SIGHUP from the hang-up
      {"printf ready; kill -TERM $$", false, 128 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PtySession caller(Shell(c.script));
    if (c.hangUp) {
      // In its read, the shell gets the hang-up's signal before the end of
      // file; a moment earlier it could see the end of file and exit first.
      ASSERT_TRUE(caller.WaitForText("ready", 5s));
      ASSERT_TRUE(caller.WaitForKeyWait(5s)) << caller.ReaderState();
      caller.HangUp();
    }
    EXPECT_EQ(caller.WaitForExit(5s), c.expected);
    EXPECT_FALSE(caller.Running());
  }
}

TEST(PtySession, WaitsEndAtTheirDeadline) {
  // The script blocks in read after one word, so neither new text nor an exit can end the waits
  // below early.
  PtySession caller(Shell("printf quiet; read line"));
  ASSERT_TRUE(caller.WaitForText("quiet", 5s));
  EXPECT_FALSE(caller.WaitForText("never shown", 100ms));
  // Quiet is a success: 50 ms without output pass long before the limit of 5 s.
  EXPECT_TRUE(caller.WaitForQuiet(50ms, 5s));
  // An empty result means still running, which keeps it apart from exit code 0.
  EXPECT_EQ(caller.WaitForExit(100ms), std::nullopt);
  EXPECT_TRUE(caller.Running());
}

TEST(PtySession, ProgramThatCannotStartIsAnError) {
  // A failed start shows in the constructor as an exception, not later as an exit code.
  EXPECT_THROW(PtySession({.path = "/nonexistent/program"}), std::runtime_error);
  EXPECT_THROW(PtySession({.path = "/bin/sh", .workingDirectory = "/nonexistent"}),
               std::runtime_error);
}

}  // namespace
}  // namespace vyndar::e2e
