// The terminal checks of the front end's start-up, and what it enters
// first.

#include <filesystem>

#include "tests/front/front_end_fixture.h"

namespace vyndar::testing {
namespace {

using StartUpTest = FrontEndTest;

TEST_F(StartUpTest, TerminalWithoutAnsiIsRefused) {
  door.session.ansiMode = 0;

  const RunEnd end = Run([&] { front.CheckTerminal(); });

  ASSERT_TRUE(end.sessionEnded);
  EXPECT_NE(line.sent.find("This Door requires ANSI.SYS compatibility!\r\n"
                           "Returning you to Starbase BBS\r\n"),
            std::string::npos);
  EXPECT_EQ(line.sent.find("\x1b[1;1f"), std::string::npos);
}

TEST_F(StartUpTest, MonochromeCallerIsAskedAndSwitchedToColour) {
  for (const char* answer : {"\r", "y", "Z"}) {
    SCOPED_TRACE(answer);
    door.session.colourMode = 0;
    line.sent.clear();
    line.TypeAnswers({answer});

    EXPECT_TRUE(Run([&] { front.CheckTerminal(); }).returned());

    EXPECT_EQ(door.session.colourMode, -1);
    EXPECT_EQ(door.session.callerChoseColour, 1);  // handed on with the visit
    EXPECT_EQ(front.state.savedColourMode, 0);
    EXPECT_NE(line.sent.find("You will need to be in Color Mode to see this demo.\x1b[0m\a"),
              std::string::npos);
    EXPECT_NE(line.sent.find("Type Y to switch to Color or N to return to BBS [Y/n] > "),
              std::string::npos);
  }
}

TEST_F(StartUpTest, MonochromeCallerWhoAnswersNReturnsToTheBbs) {
  door.session.colourMode = 0;
  line.TypeAnswers({"n"});

  const RunEnd end = Run([&] { front.CheckTerminal(); });

  ASSERT_TRUE(end.sessionEnded);
  EXPECT_EQ(door.session.colourMode, 0);
}

// Back from a mission: the caller took colour earlier in the visit (the
// door has it from the program before), so the question is not asked
// again, and the drop file's monochrome is still what goes back.
TEST_F(StartUpTest, ACallerWhoTookColourEarlierInTheVisitIsNotAskedAgain) {
  door.session.colourMode = -1;
  door.session.callerChoseColour = 1;

  EXPECT_TRUE(Run([&] { front.CheckTerminal(); }).returned());

  EXPECT_EQ(line.sent.find("Color Mode"), std::string::npos) << line.sent;
  EXPECT_EQ(door.session.colourMode, -1);
  EXPECT_EQ(front.state.savedColourMode, 0);
}

// A mission end that could not have the score files' lock kept its result
// beside the table; the next start of the front end enters it.
TEST_F(StartUpTest, AResultKeptAtAMissionEndIsEnteredAtTheStart) {
  WriteFileBytes("Mscore.dat.0000000000000001.abcdefghijkl.result",
                 "1700,\"Captain James Kirk\",\"U.S.S. Kestrel\",\"Yes\"\r\n");
  system.arguments = {"LOCAL"};

  Run([&] { front.StartUp(); });

  const std::string table = ReadFileBytes("Mscore.dat");
  EXPECT_EQ(table.substr(0, table.find("\r\n", 20) + 2),
            "\"HISCORES.LST\"\r\n1700,\"Captain James Kirk\",\"U.S.S. Kestrel\",\"Yes\"\r\n");
  EXPECT_NE(ReadFileBytes("HISCORES.LST").find("  1 . Captain James Kirk"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("Mscore.dat.0000000000000001.abcdefghijkl.result"));
}

TEST_F(StartUpTest, AKeptResultThatCannotBeEnteredStaysAndTheFrontEndStarts) {
  const std::string kept = "Mscore.dat.0000000000000001.abcdefghijkl.result";
  WriteFileBytes(kept, "1700,\"Captain James Kirk\",\"U.S.S. Kestrel\",\"Yes\"\r\n");
  std::filesystem::create_directory("Mscore.dat");  // no table can be written there
  system.arguments = {"LOCAL"};

  const RunEnd end = Run([&] { front.StartUp(); });

  // No error trap: the intro and the title menu ran until the keyboard time-out.
  EXPECT_TRUE(end.sessionEnded);
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_NE(ReadFileBytes("VOZIZO.ERR")
                .find("the kept results are not entered: cannot replace "
                      "Mscore.dat"),
            std::string::npos);
}

TEST_F(StartUpTest, ColourCallerIsNotAsked) {
  EXPECT_TRUE(Run([&] { front.CheckTerminal(); }).returned());
  EXPECT_EQ(front.state.savedColourMode, -1);
  EXPECT_EQ(line.sent, "");
}

}  // namespace
}  // namespace vyndar::testing
