/*
 * Checks hailing and the mission action, both of which depend on how far the ship is from an enemy
 * or from the objective. A hail reads its replies from MCOM.dat in the current directory, picks
 * one by a random roll and leaves it in the message text. The fixture works in a fresh directory
 * with a copy of the game's reply file, which tests may replace or remove; the rolls are scripted
 * so that the choice is known. Trouble with the file is noted in VOZIZO.ERR, and a flag in the
 * simulator holds back repeats.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/record_reader.h"
#include "platform/outcome.h"
#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

// VYNDAR_SOURCE_DIR has to be defined as a string literal, since it is joined to the path by
// literal concatenation.
constexpr const char* GAME_REPLIES = VYNDAR_SOURCE_DIR "/data/MCOM.dat";

class CommunicationsTest : public SimulatorTest {
 protected:
  CommunicationsTest() {
    PlaceShip(30, 30);
    sim.state.messageText.clear();
    std::filesystem::copy_file(GAME_REPLIES, directory.File("MCOM.dat"));
  }

  void WriteReplies(const std::string& bytes) {
    // The old entry is removed rather than overwritten because one case below leaves a FIFO under
    // this name, and opening that for writing would wait for a reader. Removing a name that does
    // not exist is no error.
    std::filesystem::remove(directory.File("MCOM.dat"));
    WriteFileBytes(directory.File("MCOM.dat"), bytes);
  }

  InFreshDirectory directory;
};

TEST_F(CommunicationsTest, TheGamesRepliesAreFiveShortEntriesOneQuotedWithAComma) {
  RecordReader replies(ReadFileBytes(GAME_REPLIES), 0);
  bool quotedWithComma = false;
  for (int entry = 1; entry <= 5; ++entry) {
    const std::string reply = replies.ReadText();
    EXPECT_FALSE(reply.empty()) << entry;
    // The message line has 63 columns and "Comm: " takes 6 of them, which leaves 57 for a reply.
    EXPECT_LE(reply.size(), 57u) << reply;
    quotedWithComma = quotedWithComma || reply.find(',') != std::string::npos;
  }
  EXPECT_TRUE(quotedWithComma);
  const std::string bytes = ReadFileBytes(GAME_REPLIES);
  EXPECT_NE(bytes.find("\"Lower your shields, cadet,"), std::string::npos);
}

TEST_F(CommunicationsTest, HailingAnEnemyWithinFourCellsShowsTheRolledReply) {
  // The replies cover the reading rules: an entry ends at a comma or a line end, quotes keep a
  // comma inside it, leading blanks are dropped and an empty line is skipped. "Fourth,Fifth"
  // therefore gives entries 4 and 5, and "Sixth" lies beyond the five that can be rolled.
  WriteReplies(
      "First reply\r\n\"Second, with a comma\"\r\n  Third\r\n\r\nFourth,Fifth\r\nSixth\r\n");
  // Exactly four cells from the ship at (30, 30), so the limit itself still counts as within
  // reach.
  AddEnemy(34, 30, CELL_HEAVY_ENEMY);
  const struct {
    int roll;
    const char* report;
  } cases[] = {{1, "Comm: First reply"},
               {2, "Comm: Second, with a comma"},
               {3, "Comm: Third"},
               {4, "Comm: Fourth"},
               {5, "Comm: Fifth"}};
  for (const auto& c : cases) {
    sim.random.ScriptRolls({c.roll});
    sim.HailEnemy();
    EXPECT_EQ(sim.state.messageText, c.report);
  }
}

TEST_F(CommunicationsTest, TheGamesOwnQuotedReplyIsShownWhole) {
  AddEnemy(31, 31, CELL_LIGHT_ENEMY);
  sim.random.ScriptRolls({1});
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Comm: Lower your shields, cadet, and we may let you live.");
}

TEST_F(CommunicationsTest, NoEnemyWithinFourCellsNoContact) {
  // Five cells away, one too far. The other enemy is adjacent but made inactive below, so neither
  // may answer.
  AddEnemy(35, 30, CELL_HEAVY_ENEMY);
  const int destroyed = AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.state.enemyActive[destroyed] = 0;
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Communications: No enemy to contact.");
  EXPECT_TRUE(sim.random.ScriptUsedUp());
}

TEST_F(CommunicationsTest, DamagedCommunicationsRefuseEvenWithAnEnemyAlongside) {
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.state.damaged[SYSTEM_COMMUNICATIONS] = 1;
  sim.HailEnemy();
  EXPECT_EQ(sim.state.messageText, "Communications are damaged.");
}

// Fewer than five replies (none, or no file at all) no longer end the
// mission: the hail picks among those there are, and the error log gets
// one line about it, however often the caller hails.
TEST_F(CommunicationsTest, FewerRepliesArePickedAmongAndLoggedOnce) {
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  const struct {
    const char* what;
    std::function<void()> prepare;
    // Empty where there are no replies to choose from.
    std::vector<int> rolls;  // one per hail
    std::vector<std::string> reports;
    std::string logged;
  } cases[] = {
      {"two replies",
       [&] { WriteReplies("One\r\nTwo\r\n"); },
       {2, 1},
       {"Comm: Two", "Comm: One"},
       "MCOM.dat holds 2 replies of 5: a hail picks among them"},
      {"an empty file",
       [&] { WriteReplies(""); },
       {},
       {"Comm: ", "Comm: "},
       "MCOM.dat holds 0 replies of 5: every hail gets an empty reply"},
      {"no file",
       [&] { std::filesystem::remove(directory.File("MCOM.dat")); },
       {},
       {"Comm: ", "Comm: "},
       "cannot open MCOM.dat: No such file or directory: every hail gets an empty reply"},
      {"a FIFO",
       [&] {
         // Opening a FIFO for reading normally waits for a writer, which would hang the hail; the
         // expected log line shows that it is turned down by its kind.
         std::filesystem::remove(directory.File("MCOM.dat"));
         ::mkfifo(directory.File("MCOM.dat").c_str(), 0600);
       },
       {},
       {"Comm: ", "Comm: "},
       "cannot open MCOM.dat: it is a FIFO, not a regular file: every hail gets an empty reply"},
      {"a sparse file of 3 GB",
       [&] {
         // The five replies stand at the very start, within the 16384 bytes that are read, so
         // rolls 5 and 4 still find theirs. Truncating then extends the file to 3 GB without
         // writing data; off_t keeps the shift from overflowing an int.
         WriteReplies("One,Two,Three,Four,Five\r\n");
         ::truncate(directory.File("MCOM.dat").c_str(), off_t{3} << 30);
       },
       {5, 4},
       {"Comm: Five", "Comm: Four"},
       "MCOM.dat is larger than 16384 bytes: only its beginning is read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    std::filesystem::remove(directory.File("VOZIZO.ERR"));
    // The flag would otherwise still be set from the case before, and this case would log nothing.
    sim.repliesProblemLogged = false;
    sim.random.ScriptRolls(c.rolls);
    for (const std::string& report : c.reports) {
      sim.HailEnemy();
      EXPECT_EQ(sim.state.messageText, report);
    }
    EXPECT_TRUE(sim.random.ScriptUsedUp());
    const std::string log = ReadFileBytes(directory.File("VOZIZO.ERR"));
    // Searching backwards from position 0 can only match at the start, so this tests the prefix;
    // what follows " ON " is left open.
    EXPECT_EQ(log.rfind("VedeDerav: NOTE " + c.logged + " ON ", 0), 0u) << log;
    // The first line end is also the end of the file, so there is exactly one line although the
    // case hailed twice.
    EXPECT_EQ(log.find("\r\n"), log.size() - 2) << log;
  }
}

TEST_F(CommunicationsTest, TheMissionActionSucceedsWithinFourCellsEveryTime) {
  sim.state.objectiveX = 33;
  sim.state.objectiveY = 27;  // 4.24 cells away
  sim.state.mission.objectiveSuccessText = "Transporter: Kobayashi crew recovered.";
  sim.state.mission.objectiveFailText = "Transporter: No target within range.";
  // The action can be repeated: each success adds 1000 points, even with the objective already
  // done. The offsets 3 and -3 give a distance of 4.24, which still counts as four.
  for (int score : {1000, 2000, 3000}) {
    sim.state.messageText.clear();
    sim.MissionAction();
    EXPECT_EQ(sim.state.messageText, "Transporter: Kobayashi crew recovered.");
    EXPECT_EQ(sim.state.objectiveDone, 1);
    EXPECT_EQ(sim.state.score, score);
  }

  sim.state.objectiveDone = 0;
  // Offsets 3 and -4 give exactly 5, which is out of reach, so neither the score nor the done flag
  // may change.
  sim.state.objectiveY = 26;  // 5 cells away
  sim.MissionAction();
  EXPECT_EQ(sim.state.messageText, "Transporter: No target within range.");
  EXPECT_EQ(sim.state.objectiveDone, 0);
  EXPECT_EQ(sim.state.score, 3000);
}

}  // namespace
}  // namespace vyndar::testing
