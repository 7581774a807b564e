// vyndar10 --league-import: the counts on standard output, what it refused
// on standard error and in the error log, and its exit code.

#include "front/league_import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "game/league_key.h"
#include "game/league_record.h"
#include "platform/fake/fake_clock.h"
#include "tests/game/league_test_support.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

namespace fs = std::filesystem;

// The constructor body runs after the members are set up, so "in" is made inside the temporary
// directory that inDir has already been pointed at. dir has to stay declared above inDir, whose
// initialiser reads dir.Path().
class LeagueImportCommandTest : public ::testing::Test {
 protected:
  LeagueImportCommandTest() { fs::create_directory("in"); }

  // The result is the command's exit code. Both streams keep their text between calls, so a test
  // that runs the command twice has to empty them itself.
  int Run() { return RunLeagueImportCommand(clock, out, err); }

  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
  FakeClock clock;
  std::ostringstream out;
  std::ostringstream err;
};

// The word in argv[0] does not count: with argc 1 and "--league-import" as the program's own name
// the answer is still no.
TEST_F(LeagueImportCommandTest, TheWordIsFoundAfterTheProgramsName) {
  const char* withIt[] = {"vyndar10", "node1.cfg", "--league-import"};
  const char* without[] = {"vyndar10", "node1.cfg", "/FD"};
  const char* asProgram[] = {"--league-import"};
  EXPECT_TRUE(AsksForLeagueImport(3, const_cast<char**>(withIt)));
  EXPECT_FALSE(AsksForLeagueImport(3, const_cast<char**>(without)));
  EXPECT_FALSE(AsksForLeagueImport(1, const_cast<char**>(asProgram)));
}

TEST_F(LeagueImportCommandTest, ItCountsWhatItTookAndTellsWhatItRefused) {
  WriteSettings(
      "league = Outer Rim\nboard = nrelay\ninbound = in\noutbound = out\nkey = " + KEY_HEX + "\n");
  // The fixture makes only "in"; these settings also name an outbound directory, so it is made
  // here.
  fs::create_directory("out");
  const LeagueKey key = TestKey();
  const LeagueRecord record{.league = "Outer Rim",
                            .board = "dusk",
                            .boardName = "Dusk",
                            .sequence = 1,
                            .date = "2026-12-22 11:00:00",
                            .player = "Bo Lind",
                            .rank = "Ensign",
                            .ship = "U.S.S. Wren",
                            .mission = 2,
                            .score = 800,
                            .completed = false};
  WriteFileBytes("in/dusk-00000001.vdr", FormatLeagueRecord(record, &key));
  // The name follows the same pattern as the good record's, with the next number, so the content
  // is what gets this file refused.
  WriteFileBytes("in/dusk-00000002.vdr", "junk\n");

  // A refused file does not fail the run; the exit code stays 0 while the count and the messages
  // report it.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(out.str(), "Outer Rim: 1 new, 0 known already, 1 refused (see VOZIZO.ERR)\n");
  const std::string refusal =
      "dusk-00000002.vdr refused: it is not a league record; moved to "
      "league/refused/dusk-00000002.vdr";
  EXPECT_EQ(err.str(), "vyndar10: " + refusal + "\n");
  // The same refusal text goes to both places: standard error puts the program's name before it,
  // the log puts "League: " before it and the fake clock's unchanged start time after it, ending
  // in CR LF.
  EXPECT_EQ(ReadFileBytes("VOZIZO.ERR"), "League: " + refusal + " ON 12-22-2026 AT 12:00:00\r\n");
}

TEST_F(LeagueImportCommandTest, WithoutALeagueOrWithBrokenSettingsItFails) {
  EXPECT_EQ(Run(), 1);
  // Position 0 ties the message to the start of the output. Only the beginning is compared because
  // the text goes on after "in ".
  EXPECT_EQ(err.str().find("vyndar10: no league is set up here: there is no league.cfg in "), 0u);
  EXPECT_TRUE(out.str().empty());

  err.str("");
  WriteSettings("league = Outer Rim\nboard = nrelay\ninbound = in\nmember = nrelay x\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(err.str(), "vyndar10: league.cfg: the hub lists itself as a member\n");
}

}  // namespace
}  // namespace vyndar::testing
