#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "game/handoff_file.h"
#include "platform/outcome.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar::testing {
namespace {

class StartupTest : public SimulatorTest {
 protected:
  // The base class has already run InitShip. Starting again from an empty state makes sure that
  // what a test finds was put there by the call under test.
  StartupTest() : inDir(dir.Path()) { sim.state = SimState{}; }

  void WriteHandOff(const HandOff& handOff, int node = 1) {
    WriteHandOffFile(dir.File(HandOffFileName(node)), handOff);
  }

  // The order of these two matters: inDir is built from the path of dir, and being declared last
  // it is destroyed first, before dir goes.
  TempDir dir;
  CurrentDirectory inDir;
};

TEST_F(StartupTest, ScanNumbersEnemiesByColumnThenRow) {
  sim.state.sectorMap[5][40] = CELL_HEAVY_ENEMY;
  sim.state.sectorMap[5][10] = CELL_LIGHT_ENEMY;
  sim.state.sectorMap[4][50] = CELL_LIGHT_ENEMY;
  sim.ScanSector();
  const SimState& s = sim.state;
  ASSERT_EQ(s.enemyCount, 3);
  EXPECT_EQ(s.enemiesLeft, 3);
  // Each row is x, y and hull, 10 for a heavy enemy and 5 for a light one. (4, 50) comes first
  // because its column is lower, although its row is the highest. Enemy numbers start at 1, hence
  // the i - 1 below.
  const int expected[][3] = {{4, 50, 5}, {5, 10, 5}, {5, 40, 10}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.enemyX[i], expected[i - 1][0]) << i;
    EXPECT_EQ(s.enemyY[i], expected[i - 1][1]) << i;
    EXPECT_EQ(s.enemyHull[i], expected[i - 1][2]) << i;
    EXPECT_EQ(s.enemyActive[i], 1) << i;
  }
}

TEST_F(StartupTest, ScanSkipsRowAndColumnZeroAndLockedCodes) {
  sim.state.sectorMap[0][10] = CELL_HEAVY_ENEMY;
  sim.state.sectorMap[10][0] = CELL_LIGHT_ENEMY;
  sim.state.sectorMap[10][10] = CELL_HEAVY_ENEMY_LOCKED;
  sim.state.sectorMap[10][11] = CELL_LIGHT_ENEMY_LOCKED;
  // Index 61 is still scanned, so this corner gives the one enemy that is counted.
  sim.state.sectorMap[61][61] = CELL_LIGHT_ENEMY;
  sim.ScanSector();
  EXPECT_EQ(sim.state.enemyCount, 1);
  EXPECT_EQ(sim.state.enemyX[1], 61);
  EXPECT_EQ(sim.state.sectorMap[0][10], CELL_HEAVY_ENEMY);  // still on the map
}

TEST_F(StartupTest, ScanTakesTheLastShipAndObjectiveItMeets) {
  // The scan goes up through x and within it through y, so (30, 2) is met after (3, 59) and (30,
  // 1) after (7, 7); the later find replaces the earlier one.
  sim.state.sectorMap[3][59] = CELL_OWN_SHIP;
  sim.state.sectorMap[30][2] = CELL_OWN_SHIP;
  sim.state.sectorMap[30][1] = CELL_OBJECTIVE;
  sim.state.sectorMap[7][7] = CELL_OBJECTIVE;
  sim.ScanSector();
  EXPECT_EQ(sim.state.shipX, 30);
  EXPECT_EQ(sim.state.shipY, 2);
  EXPECT_EQ(sim.state.objectiveX, 30);
  EXPECT_EQ(sim.state.objectiveY, 1);
}

TEST_F(StartupTest, ScanRegistersOnlyTheFirstFiftyEnemiesAndLeavesTheRestOnTheMap) {
  // Six columns of ten make 60 enemies. Columns 1 to 5 use up the 50 places, so number 50 stands
  // at (5, 10) and (6, 1) is the first one left out.
  for (int x = 1; x <= 6; ++x) {
    for (int y = 1; y <= 10; ++y) sim.state.sectorMap[x][y] = CELL_LIGHT_ENEMY;
  }
  sim.ScanSector();
  EXPECT_EQ(sim.state.enemyCount, MAX_ENEMIES);
  EXPECT_EQ(sim.state.enemiesLeft, MAX_ENEMIES);
  EXPECT_EQ(sim.state.enemyX[50], 5);
  EXPECT_EQ(sim.state.enemyY[50], 10);
  EXPECT_EQ(sim.state.sectorMap[6][1], CELL_LIGHT_ENEMY);
}

TEST_F(StartupTest, LoadHandOffTakesEveryValueAndDeletesTheFile) {
  WriteHandOff(DemoHandOff());
  sim.LoadHandOff();
  const SimState& s = sim.state;
  EXPECT_FALSE(std::filesystem::exists(dir.File("NODE1.map")));
  EXPECT_EQ(s.sectorMap, DemoHandOff().sectorMap);
  EXPECT_EQ(s.mission.objectiveSuccessText, "Tactical: Class One probe launched.");
  EXPECT_EQ(s.mission.objectiveFailText, "Tactical: Out of range of probe.");
  EXPECT_EQ(s.mission.enemyFireChance, 0);
  EXPECT_EQ(s.mission.totalTurns, 150);
  // The file holds only totalTurns; the turns left start from it.
  EXPECT_EQ(s.turnsLeft, 150);
  EXPECT_EQ(s.mission.shipTitle, DemoHandOff().mission.shipTitle);
  EXPECT_EQ(s.mission.enemyPictureLight, DemoHandOff().mission.enemyPictureLight);
  EXPECT_EQ(s.mission.rankName, "Cadet ");
  EXPECT_EQ(s.mission.shipName, "U.S.S. Kestrel");
  EXPECT_EQ(s.shipX, 30);
  EXPECT_EQ(s.shipY, 59);
  EXPECT_EQ(s.objectiveX, 40);
  // The enemy count is not in the file either, it comes from scanning the loaded map.
  EXPECT_EQ(s.enemyCount, 2);
  EXPECT_EQ(s.menuText[15], "{N{ Launch probe");
}

TEST_F(StartupTest, LoadHandOffLooksForTheWholeNodeNumber) {
  door.session.nodeNumber = 12;
  // A name made from the last digit alone would pick up this file.
  WriteHandOff(DemoHandOff(), 2);
  WriteHandOff(DemoHandOff(), 12);
  sim.LoadHandOff();
  EXPECT_FALSE(std::filesystem::exists(dir.File("NODE12.map")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("NODE2.map")));
}

TEST_F(StartupTest, LoadHandOffReadsTheFileTheFrontEndNames) {
  HandOff theirs = DemoHandOff();
  theirs.mission.shipName = "U.S.S. Other Node";
  WriteHandOff(theirs);  // NODE1.map, as another node's front end left it
  WriteHandOffFile(dir.File("NODE1.4242.map"), DemoHandOff());
  // The name given here wins over the one made from the node number, although NODE1.map exists as
  // well.
  system.environment["VYNDAR_HANDOFF"] = "NODE1.4242.map";
  sim.LoadHandOff();
  EXPECT_EQ(sim.state.mission.shipName, "U.S.S. Kestrel");
  EXPECT_FALSE(std::filesystem::exists(dir.File("NODE1.4242.map")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("NODE1.map")));
}

TEST_F(StartupTest, AHandOffNameThatIsNoPlainFileNameIsRefusedAsNoFile) {
  door.session.commandLine = "LOCAL";  // no drop file to write back
  std::filesystem::create_directories(dir.Path() / "maps");
  WriteHandOffFile(dir.File("maps/NODE1.map"), DemoHandOff());
  WriteHandOff(DemoHandOff());
  for (const std::string& named :
       {dir.File("NODE1.map"), std::string("maps/NODE1.map"), std::string("../NODE1.map")}) {
    SCOPED_TRACE(named);
    system.environment["VYNDAR_HANDOFF"] = named;
    line.TypeAnswers({"\r"});
    EXPECT_THROW(sim.LoadHandOff(), SessionEnded);
    EXPECT_NE(line.TakeSent().find("should be run by executing VYNDAR10.EXE"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.File("NODE1.map")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("maps/NODE1.map")));
}

// VYNDAR_HANDOFF once named any file of the game directory, and the
// simulator deleted what it read: the programs themselves, a padded score
// table. Only this process's own hand-off name is taken, only as a regular
// file of the door's user; whatever is refused stays where it is.
TEST_F(StartupTest, OnlyTheFrontEndsOwnHandOffIsTakenAndNothingElseIsDeleted) {
  door.session.commandLine = "LOCAL";  // no drop file to write back
  std::string junk =
      "\x7f"
      "ELF";
  while (junk.size() < 20000) junk += "1,\"x\",";
  WriteFileBytes(dir.File("vyndar10"), junk);
  std::string padded = "\"HISCORES.LST\"\r\n";
  while (padded.size() < 20000) padded += "0,\"None\",\"\",\"\"\r\n";
  WriteFileBytes(dir.File("Mscore.dat"), padded);
  WriteHandOffFile(dir.File("NODE1.4243.map"), DemoHandOff());  // another process's
  WriteHandOffFile(dir.File("real.map"), DemoHandOff());
  std::filesystem::create_symlink("real.map", dir.File("NODE1.4242.map"));
  const std::string files[] = {"vyndar10", "Mscore.dat", "NODE1.4243.map", "real.map",
                               "NODE1.4242.map"};

  for (const std::string named : {"vyndar10", "Mscore.dat", "NODE1.4243.map", "NODE1.4242.map"}) {
    SCOPED_TRACE(named);
    system.environment["VYNDAR_HANDOFF"] = named;
    line.TypeAnswers({"\r"});
    EXPECT_THROW(sim.LoadHandOff(), SessionEnded);
    EXPECT_NE(line.TakeSent().find("should be run by executing VYNDAR10.EXE"), std::string::npos);
  }
  for (const std::string& file : files) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.File(file)))) << file;
  }
  const std::string log = ReadFileBytes(dir.File("VOZIZO.ERR"));
  EXPECT_NE(log.find("VYNDAR_HANDOFF names \"vyndar10\", which is not this front end's hand-off "
                     "file: refused"),
            std::string::npos);
  EXPECT_NE(log.find("cannot open NODE1.4242.map: it is a symbolic link"), std::string::npos);
}

// The front end's own name, but junk in it: the error trap, and the file
// is kept for the sysop to look at.
TEST_F(StartupTest, AHandOffOfTheRightNameButNoHandOffsLayoutIsKept) {
  std::string junk;
  while (junk.size() < 20000) junk += "1,\"x\",";
  WriteFileBytes(dir.File("NODE1.4242.map"), junk);
  system.environment["VYNDAR_HANDOFF"] = "NODE1.4242.map";
  // Caught by hand and not with EXPECT_THROW, since the code and the text are checked too. A file
  // with the right name but bad contents raises RuntimeFailure, not the SessionEnded of a refused
  // one.
  try {
    sim.LoadHandOff();
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
    EXPECT_STREQ(failure.what(), "NODE1.4242.map is not laid out as a hand-off file");
  }
  EXPECT_EQ(ReadFileBytes(dir.File("NODE1.4242.map")), junk);
}

TEST_F(StartupTest, AHandOffOfAnotherUserIsRefusedAndKept) {
  VYNDAR_TEST_USER_OR_SKIP(neighbour, NEIGHBOUR_USER);
  door.session.commandLine = "LOCAL";
  WriteHandOffFile(dir.File("NODE1.4242.map"), DemoHandOff());
  // If the owner cannot be changed the test has to stop here, because the file would still be the
  // door user's own and would be accepted.
  ASSERT_EQ(::chown(dir.File("NODE1.4242.map").c_str(), neighbour->uid, neighbour->gid), 0);
  system.environment["VYNDAR_HANDOFF"] = "NODE1.4242.map";
  line.TypeAnswers({"\r"});
  EXPECT_THROW(sim.LoadHandOff(), SessionEnded);
  EXPECT_TRUE(std::filesystem::exists(dir.File("NODE1.4242.map")));
  EXPECT_NE(ReadFileBytes(dir.File("VOZIZO.ERR")).find("it belongs to another user"),
            std::string::npos);
}

TEST_F(StartupTest, AHandOffFileThatEndsEarlyIsErrorSixtyTwo) {
  const std::string whole = FormatHandOff(DemoHandOff());
  // The opening quote is part of the search, so the cut falls at the ship name; the title also
  // contains "U.S.S.", but not straight after a quote.
  WriteFileBytes(dir.File("NODE1.map"), whole.substr(0, whole.find("\"U.S.S.")));
  try {
    sim.LoadHandOff();
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
  }
}

TEST_F(StartupTest, WithoutAHandOffFileTheGuardShowsItsTextWaitsForEnterAndEndsTheSession) {
  door.session.commandLine = "LOCAL";  // no drop file to write back
  line.TypeAnswers({"x", "\r"});
  std::optional<ScreenModel> whileWaiting;
  // This replaces the fixture's hook, so it must go on delivering the keys. It keeps the screen of
  // the first wait only, before any key has arrived.
  clock.onWait = [&] {
    if (!whileWaiting) whileWaiting = Screen();
    return line.DeliverNextAnswer();
  };
  EXPECT_THROW(sim.LoadHandOff(), SessionEnded);
  EXPECT_TRUE(line.answers.empty());  // it waited through the x for the Enter
  ASSERT_TRUE(whileWaiting);
  const std::string guard = "VYNDAR DRALHUNE should be run by executing VYNDAR10.EXE";
  // substr counts from 0, so 5 is screen column 6.
  EXPECT_EQ(whileWaiting->RowText(10).substr(5, guard.size()), guard);
  EXPECT_EQ(whileWaiting->At(10, 6).attr, MakeAttribute(15, 0));
  EXPECT_NE(whileWaiting->RowText(23).find("Press (ENTER) to Continue"), std::string::npos);
  // One entry for the x and one for the Enter.
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 2u);
  const std::string& seen = line.receivedBeforeAnswer[0];
  EXPECT_EQ(seen.find("\x1b[2J"), std::string::npos);  // no screen clear before it
  EXPECT_NE(seen.find("\x1b[10;6f\x1b[1;37;40m" + guard), std::string::npos);
  EXPECT_NE(seen.find("ENTER"), std::string::npos);
}

TEST_F(StartupTest, InitShipFramesTheHeadingsAndCutsTwoPictureRows) {
  sim.state.mission.objectiveMenuText = "{N{ Tractor";
  sim.InitShip();
  const SimState& s = sim.state;
  EXPECT_EQ(s.menuText[1], "\xF0 Tactical \xF0");
  EXPECT_EQ(s.menuText[8], "\xF0 Navigation \xF0");
  EXPECT_EQ(s.menuText[13],
            "\xF0"
            "Communication\xF0");
  EXPECT_EQ(s.menuText[15], "{N{ Tractor");
  EXPECT_EQ(s.menuText[2], "{A{ rm weapons");
  EXPECT_EQ(s.menuText[7], "");
  EXPECT_EQ(s.shipPicture[1].size(), 25u);
  EXPECT_EQ(s.shipPicture[2].size(), 23u);
  EXPECT_EQ(s.shipPicture[3].size(), 25u);
  EXPECT_EQ(s.shipPicture[4].size(), 23u);
  EXPECT_EQ(s.shipPicture[2][21], '\0');
  EXPECT_EQ(s.dashLine, "-  -  -  -  -  -");
  EXPECT_EQ(s.scannerStep, 1);
  EXPECT_EQ(s.phaserCharge, 10);
  EXPECT_EQ(s.torpedoes, 10);
  EXPECT_EQ(s.shieldStrength, 10);
  EXPECT_EQ(s.shieldEdge, std::string(30, '\x16'));
  EXPECT_EQ(s.gaugeBar, std::string(10, '\xB1'));
  EXPECT_EQ(s.messageText, "Operations: All systems nominal. Awaiting command.");
}

TEST_F(StartupTest, StartSimulatorDrawsTheBridgeShowsTheFirstReportAndPlaysTurns) {
  HandOff handOff = DemoHandOff();
  // Two turns are enough to run the game out and reach the ending.
  handOff.mission.totalTurns = 2;
  WriteHandOff(handOff);
  line.TypeAnswers({"a"});  // the key that ends the first report's wait
  EXPECT_THROW(sim.StartSimulator(), StartOtherProgram);  // the time-out ending
  EXPECT_FALSE(std::filesystem::exists(dir.File("NODE1.map")));
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 1u);
  // All that the caller had received when the first report began to wait for a key, so the bridge
  // was drawn before that.
  const std::string& firstScreen = line.receivedBeforeAnswer[0];
  EXPECT_NE(firstScreen.find(
                "\x1b[23;9f\x1b[1;35;40mOperations: All systems nominal. Awaiting command.\x1b[0m"),
            std::string::npos);
  EXPECT_NE(firstScreen.find("Short Range"), std::string::npos);
  EXPECT_EQ(sim.state.turnsLeft, 0);
  // The title is 53 characters long, 20 blanks and 33 of text, and starts in column 2.
  EXPECT_EQ(Text(1, 2, 53), handOff.mission.shipTitle);
}

}  // namespace
}  // namespace vyndar::testing
