// The sector the front end hands to the simulator, read back from the
// hand-off file after a whole set-up: rank, ship name, mission, briefing.

#include <algorithm>
#include <string>
#include <vector>

#include "game/handoff_file.h"
#include "game/sector.h"
#include "tests/front/front_end_fixture.h"

namespace vyndar::testing {
namespace {

// All four bounds are inclusive, so an area with equal minimum and maximum is exactly one cell.
struct Area {
  int xMin, xMax, yMin, yMax;
  bool Holds(int x, int y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// The spans match the draws scripted further down: x 2..56 is 55 columns and y 2..46 is 45 rows,
// obstacles have 58 by 58 cells, and the northern objective 45 by 15.
constexpr Area ENEMY_AREA{2, 56, 2, 46};
constexpr Area OBSTACLE_AREA{1, 58, 1, 58};
constexpr Area NORTH_OBJECTIVE{10, 54, 5, 19};

// Each case pairs the keys typed with the values expected in the hand-off file. The unscripted
// draws choose among several results, so counts are lists of allowed values. The what text becomes
// the test's name, which googletest limits to letters, digits and underscores, without repeats.
struct SectorCase {
  const char* what;
  const char* rankKey;
  const char* mission;
  std::vector<int> heavyCounts;  // the counts that may occur
  std::vector<int> lightCounts;
  std::vector<int> obstacleCounts;
  Area heavyArea;
  Area lightArea;
  Area objectiveArea;
  // Ends in a blank, because the title puts the surname straight after it.
  const char* rankName;
  int fireChance;
  int hitChance;
  int totalTurns;
  const char* menuText;
};

// Both ends are included: Tens(10, 30) gives 10, 20 and 30.
std::vector<int> Tens(int from, int to) {
  std::vector<int> counts;
  for (int n = from; n <= to; n += 10) counts.push_back(n);
  return counts;
}

// Indexed by the cell code itself, hence 101 lists: code 100, the wall, needs the last one.
struct CellsFound {
  std::vector<std::pair<int, int>> cells[101];
};

CellsFound CellsByCode(const SectorMap& sector) {
  CellsFound found;
  for (int x = 0; x < SECTOR_SIZE; ++x) {
    for (int y = 0; y < SECTOR_SIZE; ++y) {
      const int code = sector[x][y];
      EXPECT_TRUE(code == 0 || code == 1 || code == 2 || code == 4 || code == 8 || code == 10 ||
                  code == 100)
          << "code " << code << " at " << x << "," << y;
      // The expectation above reports an unknown code but does not stop the loop, so this check
      // keeps such a code from indexing outside the array.
      if (code >= 0 && code <= 100) found.cells[code].emplace_back(x, y);
    }
  }
  return found;
}

bool Contains(const std::vector<int>& counts, int count) {
  return std::find(counts.begin(), counts.end(), count) != counts.end();
}

// Passes when there are no cells, as with the heavy enemies of a cadet's training; the number of
// cells has to be checked separately.
void ExpectWithin(const std::vector<std::pair<int, int>>& cells, const Area& area,
                  const char* what) {
  for (const auto& [x, y] : cells) EXPECT_TRUE(area.Holds(x, y)) << what << " at " << x << "," << y;
}

// FrontEndTest is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SectorGenerationTest : public FrontEndTest,
                             public ::testing::WithParamInterface<SectorCase> {};

TEST_P(SectorGenerationTest, PlacesWhatRankAndMissionAskFor) {
  const SectorCase& c = GetParam();
  line.TypeAnswers({c.rankKey, "Reliant\r", c.mission, " "});

  // A complete set-up ends by starting the simulator, and only then is there a hand-off file worth
  // reading, hence the ASSERT that follows.
  const RunEnd end = Run([&] { front.SetUpMission(); });

  ASSERT_TRUE(end.programStarted);
  const HandOff handOff = ReadHandOffFile(HandOffFile());
  const CellsFound found = CellsByCode(handOff.sectorMap);

  // The objective replaces whatever lies on its cell, so an enemy or obstacle drawn there is
  // missing from its count. A list such as {3} therefore also relies on the fixture's seed not
  // drawing that cell; another seed may need other lists.
  EXPECT_TRUE(Contains(c.heavyCounts, static_cast<int>(found.cells[2].size())))
      << found.cells[2].size() << " heavy enemies";
  EXPECT_TRUE(Contains(c.lightCounts, static_cast<int>(found.cells[4].size())))
      << found.cells[4].size() << " light enemies";
  EXPECT_TRUE(Contains(c.obstacleCounts, static_cast<int>(found.cells[8].size())))
      << found.cells[8].size() << " obstacles";
  ExpectWithin(found.cells[2], c.heavyArea, "heavy enemy");
  ExpectWithin(found.cells[4], c.lightArea, "light enemy");
  ExpectWithin(found.cells[8], OBSTACLE_AREA, "obstacle");

  ASSERT_EQ(found.cells[10].size(), 1u);
  ExpectWithin(found.cells[10], c.objectiveArea, "objective");
  ASSERT_EQ(found.cells[1].size(), 1u);
  // Row 59 lies just beyond the last obstacle row, 58, so no obstacle can share a cell with the
  // ship.
  ExpectWithin(found.cells[1], Area{10, 54, 59, 59}, "own ship");

  // The wall: every edge cell and nothing else.
  EXPECT_EQ(found.cells[100].size(), 4u * 61u);
  // Four sides of 62 cells share four corners: 4 * 62 - 4 = 244 = 4 * 61. With that many distinct
  // cells found, and each of them on the edge, the wall can have no gap.
  for (const auto& [x, y] : found.cells[100]) {
    EXPECT_TRUE(x == 0 || x == 61 || y == 0 || y == 61) << "wall at " << x << "," << y;
  }

  EXPECT_EQ(handOff.mission.rankName, c.rankName);
  EXPECT_EQ(handOff.mission.enemyFireChance, c.fireChance);
  EXPECT_EQ(handOff.mission.enemyHitChance, c.hitChance);
  EXPECT_EQ(handOff.mission.totalTurns, c.totalTurns);
  EXPECT_EQ(handOff.mission.objectiveMenuText, c.menuText);
  EXPECT_EQ(handOff.mission.shipName, "U.S.S. Reliant");
  EXPECT_EQ(handOff.mission.enemyPictureHeavy, "\xE8\xB0\xCD\xDF\xCD\xB0\xE8");
  EXPECT_EQ(handOff.mission.enemyPictureLight, "\x20\x11\x99\xB0\x99\x10\x20");
}

// Clusters around the Saratoga: heavy enemies in x 13..28, y 2..17, light
// ones in x 11..30, y 2..21.
constexpr Area HEAVY_CLUSTER{13, 28, 2, 17};
constexpr Area LIGHT_CLUSTER{11, 30, 2, 21};
// A single fixed cell. The heavy cluster reaches 8 cells below it and 7 above on both axes: 21 - 8
// = 13 and 21 + 7 = 28, 10 - 8 = 2 and 10 + 7 = 17.
constexpr Area SARATOGA{21, 21, 10, 10};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RanksAndMissions, SectorGenerationTest,
    ::testing::Values(
        SectorCase{"TrainingAsCadet", "C", "1", {0}, {3}, {40}, ENEMY_AREA, ENEMY_AREA,
                   Area{20, 54, 40, 49}, "Cadet ", 4, 2, 150, "{N{ Launch probe"},
        SectorCase{"TrainingAsAdmiralFliesAsCadet", "A", "1", {0}, {3}, {40}, ENEMY_AREA,
                   ENEMY_AREA, Area{20, 54, 40, 49}, "Cadet ", 4, 2, 150, "{N{ Launch probe"},
        SectorCase{"KobayashiCadet", "C", "2", {0}, {3}, Tens(10, 30), ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Cadet ", 4, 2, 100, "{N{ Transport"},
        SectorCase{"KobayashiEnsign", "E", "2", {2}, {3}, Tens(10, 40), ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Ensign ", 5, 3, 100, "{N{ Transport"},
        SectorCase{"KobayashiLieutenant", "L", "2", {5}, {5}, Tens(10, 50), ENEMY_AREA,
                   ENEMY_AREA, NORTH_OBJECTIVE, "Lieutenant ", 5, 4, 100, "{N{ Transport"},
        SectorCase{"KobayashiCommander", "O", "2", {8}, {8}, Tens(10, 70), ENEMY_AREA,
                   ENEMY_AREA, NORTH_OBJECTIVE, "Commander ", 6, 4, 100, "{N{ Transport"},
        SectorCase{"KobayashiCaptain", "P", "2", {12}, {12}, Tens(10, 90), ENEMY_AREA,
                   ENEMY_AREA, NORTH_OBJECTIVE, "Captain ", 6, 5, 100, "{N{ Transport"},
        SectorCase{"KobayashiAdmiral", "A", "2", {15}, {15}, Tens(10, 100), ENEMY_AREA,
                   ENEMY_AREA, NORTH_OBJECTIVE, "Admiral ", 8, 6, 100, "{N{ Transport"},
        SectorCase{"EndRunCadet", "C", "3", {0}, {5}, Tens(10, 50), ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Cadet ", 4, 2, 150, "{N{ Transport"},
        SectorCase{"EndRunCommander", "O", "3", {8}, {16}, Tens(40, 80), ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Commander ", 6, 4, 150, "{N{ Transport"},
        SectorCase{"EndRunAdmiral", "A", "3", {15}, {27}, Tens(60, 100), ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Admiral ", 8, 6, 150, "{N{ Transport"},
        SectorCase{"MaximumForceCadet", "C", "4", {1, 2, 3}, {1, 2, 3}, {20}, HEAVY_CLUSTER,
                   LIGHT_CLUSTER, SARATOGA, "Cadet ", 4, 2, 150, "{N{ Tractor"},
        SectorCase{"MaximumForceCaptain", "P", "4", {7, 10, 12, 15, 17}, {7, 10, 12, 15, 17},
                   {20}, HEAVY_CLUSTER, LIGHT_CLUSTER, SARATOGA, "Captain ", 6, 5, 150,
                   "{N{ Tractor"},
        SectorCase{"HardDayEnsign", "E", "5", {2}, {3}, {325}, ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Ensign ", 5, 3, 160, "{N{ Transfer"},
        SectorCase{"HardDayAdmiral", "A", "5", {15}, {15}, {325}, ENEMY_AREA, ENEMY_AREA,
                   NORTH_OBJECTIVE, "Admiral ", 8, 6, 160, "{N{ Transfer"}),
    [](const ::testing::TestParamInfo<SectorCase>& info) { return info.param.what; });
// clang-format on

// The scripted fraction that makes RandomBelow(n) draw `value`: the middle
// of its step.
double Draws(int value, int n) { return (value + 0.5) / n; }

// Scripts the lowest and the highest fleet draw for the lowest and the highest rank. The fleet is
// the number of ships of each kind, so 21 stands for 21 heavy and 21 light enemies.
TEST_F(SectorGenerationTest, MaximumForceFleetGrowsWithRank) {
  struct FleetCase {
    const char* rankKey;
    int draw;  // R(5)
    int fleet;
  };
  // Draws(0, 5) is 0.1 and Draws(4, 5) is 0.9; times 5 they give 0.5 and 4.5, well away from the
  // edges where rounding could change the draw. The scripted 0.0 before them has to stay, or the
  // obstacle draw would use up the fleet's fraction.
  for (const FleetCase& c :
       {FleetCase{"C", 0, 1}, FleetCase{"C", 4, 3}, FleetCase{"A", 0, 9}, FleetCase{"A", 4, 21}}) {
    SCOPED_TRACE(std::string(c.rankKey) + " with RandomBelow(5) = " + std::to_string(c.draw));
    // The rank's obstacle draw, then the fleet's; the rest from the seed.
    random.ScriptFractions({0.0, Draws(c.draw, 5)});
    line.TypeAnswers({c.rankKey, "Reliant\r", "4", " "});

    ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);
    const CellsFound found = CellsByCode(ReadHandOffFile(HandOffFile()).sectorMap);
    // The Saratoga's cell may have taken one enemy's place.
    const int heavy = static_cast<int>(found.cells[2].size());
    const int light = static_cast<int>(found.cells[4].size());
    EXPECT_GE(heavy, c.fleet - 1);
    EXPECT_LE(heavy, c.fleet);
    EXPECT_GE(light, c.fleet - 1);
    EXPECT_LE(light, c.fleet);
    // There is one objective, so at most one enemy of both kinds together can be lost. For a fleet
    // of 21, 20 and 21 pass, while 20 and 20 make 40, below the 41 required.
    EXPECT_GE(heavy + light, 2 * c.fleet - 1);
    // The same front end serves all four cases, so its state is emptied before the next set-up.
    front.state = {};
  }
}

// The fractions are used strictly in order: obstacle count, objective, enemies, obstacles. Each
// draw is added to its area's minimum: the objective gets 10 + 20 = 30 and 5 + 5 = 10, the first
// enemy 2 + 0 and 2 + 0, the first obstacle 1 + 29 = 30 and 1 + 9 = 10. A draw added or moved in
// the generator shifts all that follow it.
TEST_F(SectorGenerationTest, ObjectiveTakesTheCellOfWhatWasPlacedThere) {
  // Kobayashi as a cadet: 10 obstacles, objective at (30, 10), three light
  // enemies in the north-west corner, and the first obstacle drawn onto the
  // objective's cell.
  random.ScriptFractions({Draws(0, 3), Draws(20, 45), Draws(5, 15),  //
                          Draws(0, 55), Draws(0, 45), Draws(1, 55), Draws(0, 45), Draws(2, 55),
                          Draws(0, 45),  //
                          Draws(29, 58), Draws(9, 58)});
  line.TypeAnswers({"C", "Reliant\r", "2", " "});

  ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);

  const SectorMap sector = ReadHandOffFile(HandOffFile()).sectorMap;
  const CellsFound found = CellsByCode(sector);
  EXPECT_EQ(sector[30][10], CELL_OBJECTIVE);
  // Ten were drawn and one lost its cell to the objective; the other nine come from the seed and
  // have to fall on separate free cells.
  EXPECT_EQ(found.cells[8].size(), 9u);
  // The three enemies in their scripted cells show that the fractions were used in the expected
  // order.
  EXPECT_EQ(sector[2][2], CELL_LIGHT_ENEMY);
  EXPECT_EQ(sector[3][2], CELL_LIGHT_ENEMY);
  EXPECT_EQ(sector[4][2], CELL_LIGHT_ENEMY);
}

TEST_F(SectorGenerationTest, HandOffLineOfACadetsTraining) {
  // A name of one word has no surname, so the title ends with the rank and its blank.
  door.session.callerName = "SysOp";
  line.TypeAnswers({"C", "Reliant\r", "1", " "});

  ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);

  const std::string bytes = ReadFileBytes(HandOffFile());
  // The parts add up to the title's fixed width: 24 + 9 + 14 + 23 + 6 = 76.
  const std::string title = "Intrepid Class Destroyer" + std::string(9, ' ') + "U.S.S. Reliant" +
                            std::string(23, ' ') + "Cadet ";
  // Texts stand in double quotes and numbers do not. This is the end of the file, so only its last
  // bytes are compared.
  const std::string expected =
      "\"Tactical: Class One probe launched.\",\"Tactical: Out of range of probe.\","
      "\"{N{ Launch probe\",4,2,150,\"" +
      title +
      "\",\"\xE8\xB0\xCD\xDF\xCD\xB0\xE8\",\"\x20\x11\x99\xB0\x99\x10\x20\",\"Cadet \","
      "\"U.S.S. Reliant\"\r\n\r\r\n";
  // Without this check a file shorter than the expected text would make the unsigned subtraction
  // below wrap around.
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(bytes.substr(bytes.size() - expected.size()), expected);
}

// Texts in the hand-off file are delimited by double quotes, so one inside the name would end the
// field early.
TEST_F(SectorGenerationTest, DoubleQuoteInTheShipNameIsKeptAsASingleQuote) {
  line.TypeAnswers({"C", "Say \"Hi\"\r", "2", " "});

  ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);

  EXPECT_EQ(ReadHandOffFile(HandOffFile()).mission.shipName, "U.S.S. Say 'Hi'");
}

}  // namespace
}  // namespace vyndar::testing
