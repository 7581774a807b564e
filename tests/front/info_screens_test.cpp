// The instruction pages and the hall of fame.

#include <filesystem>
#include <string>

#include "tests/front/front_end_fixture.h"
#include "tests/support/score_table_cases.h"

namespace vyndar::testing {
namespace {

using InfoScreensTest = FrontEndTest;

constexpr const char* CLEAR_SCREEN = "\x1b[1;37;40m\x1b[2J";

TEST_F(InfoScreensTest, InstructionsShowAllNinePagesAnyKeyTurningThePage) {
  line.TypeAnswers({"\r", "a", "1", "Q", "?", "x", "\r", "n", "z"});

  EXPECT_TRUE(Run([&] { front.ShowInstructions(); }).returned());

  EXPECT_TRUE(line.answers.empty());
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 9u);
  for (int page = 1; page <= 9; ++page) {
    SCOPED_TRACE(page);
    const std::string& shown = line.receivedBeforeAnswer[page - 1];
    const std::string pageBytes = AsSent("vynin10" + std::to_string(page) + ".dat");
    // Each page on a cleared screen, then the key wait.
    const std::size_t at = shown.rfind(pageBytes);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(shown.rfind(CLEAR_SCREEN), at - std::string(CLEAR_SCREEN).size());
  }
}

TEST_F(InfoScreensTest, HallOfFameIsTheFileTheScoreTableNames) {
  WriteFileBytes("Mscore.dat", "\"FAME.TXT\"\r\n 0 ,\"None\",\"\",\"\"\r\n");
  WriteFileBytes("FAME.TXT", "The ten best\r\n!");
  line.TypeAnswers({"\r"});

  Run([&] { front.ShowHighScores(); });

  ASSERT_EQ(line.receivedBeforeAnswer.size(), 1u);
  EXPECT_NE(line.receivedBeforeAnswer[0].find("The ten best\r\n"), std::string::npos);
  EXPECT_NE(line.receivedBeforeAnswer[0].find("ENTER"), std::string::npos);
  EXPECT_EQ(line.sent.substr(line.sent.size() - std::string(CLEAR_SCREEN).size()), CLEAR_SCREEN);
}

// With score tables under more than one case of the name, the front end
// shows the list of the table the simulator writes.
TEST_F(InfoScreensTest, OfTablesInSeveralCasesTheHallOfFameIsTheOneTheSimulatorWrites) {
  for (const ScoreTablesInSeveralCases& c : SCORE_TABLES_IN_SEVERAL_CASES) {
    SCOPED_TRACE(c.used);
    for (const std::string& table : c.tables) {
      WriteFileBytes(table, "\"" + table + ".LST\"\r\n 0 ,\"None\",\"\",\"\"\r\n");
      WriteFileBytes(table + ".LST", "The list of " + table + "\r\n!");
    }
    line.sent.clear();
    line.TypeAnswers({"\r"});

    Run([&] { front.ShowHighScores(); });

    for (const std::string& table : c.tables) {
      EXPECT_EQ(Count(line.sent, "The list of " + table + "\r\n"), table == c.used ? 1 : 0)
          << table;
      std::filesystem::remove(table);
      std::filesystem::remove(table + ".LST");
    }
  }
}

// "/etc/passwd" in the score table once showed the password file to every
// caller who pressed H: a name that is no file of the game directory
// stands for HISCORES.LST, and the sysop learns of it in the error log.
TEST_F(InfoScreensTest, AHallOfFameOutsideTheGameDirectoryIsNeverShown) {
  std::filesystem::create_directory("lists");
  WriteFileBytes("lists/FAME.TXT", "a list in a directory below\r\n!");
  WriteFileBytes("HISCORES.LST", "The ten best\r\n!");
  for (const std::string named : {"/etc/passwd", "../x", "lists/FAME.TXT"}) {
    SCOPED_TRACE(named);
    WriteFileBytes("Mscore.dat", "\"" + named + "\"\r\n 0 ,\"None\",\"\",\"\"\r\n");
    std::filesystem::remove("VOZIZO.ERR");
    line.sent.clear();
    line.TypeAnswers({"\r"});

    Run([&] { front.ShowHighScores(); });

    EXPECT_NE(line.sent.find("The ten best\r\n"), std::string::npos);
    EXPECT_EQ(line.sent.find("root:"), std::string::npos);
    EXPECT_EQ(line.sent.find("a list in a directory below"), std::string::npos);
    const std::string log = ReadFileBytes("VOZIZO.ERR");
    EXPECT_EQ(Count(log, "\r\n"), 1);
    EXPECT_NE(log.find("Mscore.dat names the list \"" + named + "\""), std::string::npos);
  }
}

TEST_F(InfoScreensTest, NothingToShowLeavesAClearedScreen) {
  struct Case {
    const char* what;
    const char* scoreTable;  // nullptr: no Mscore.dat
  };
  for (const Case& c : {Case{"no score table yet", nullptr}, Case{"empty score table", ""},
                        Case{"names a missing file", "\"GONE.LST\"\r\n"}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("Mscore.dat");
    if (c.scoreTable) WriteFileBytes("Mscore.dat", c.scoreTable);
    line.sent.clear();

    EXPECT_TRUE(Run([&] { front.ShowHighScores(); }).returned());

    EXPECT_EQ(line.sent, CLEAR_SCREEN);
  }
}

}  // namespace
}  // namespace vyndar::testing
