/*
 * Checks what the simulator draws on the bridge: the short-range scan, viewscreen, alert bar,
 * systems panel, scanner lights, status row, message line and damage marks. The tests set up the
 * simulator state, call one drawing method and compare characters and colours on the console's
 * screen. Where blinking or the exact output matters they look at the bytes sent to the caller
 * instead, emptying the line's record beforehand. The viewscreen uses random rolls in a fixed
 * order, first for the stars and then for the place of an enemy picture, so scripts must follow
 * that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

constexpr uint8_t BLOCK = 0xB1;

class DisplayTest : public SimulatorTest {
 protected:
  // The 259 star rolls of one viewscreen (7 rows x 37 columns), none a star.
  static std::vector<int> NoStars() { return std::vector<int>(7 * 37, 1); }

  // Looks at the characters only, in rows 3 to 9 and columns 22 to 58; the colours of the blanks
  // are not compared.
  bool ViewscreenEmpty() const {
    for (int row = 3; row <= 9; ++row) {
      if (Text(row, 22, 37) != std::string(37, ' ')) return false;
    }
    return true;
  }
};

TEST_F(DisplayTest, ShortRangeAtTheWestEdgeDrawsOnlyTheSectorsColumns) {
  // The ship is always drawn at row 6, column 10, so a cell stands at column 10 + (x - 3) and row
  // 6 + (y - 30). Columns 3 to 6 would be x = -4 to -1, outside the sector, and column 7 is x = 0.
  PlaceShip(3, 30);
  for (int y = 0; y < SECTOR_SIZE; ++y) sim.state.sectorMap[0][y] = CELL_BOUNDARY;
  sim.state.sectorMap[10][27] = CELL_OBSTACLE;
  sim.DrawShortRange();
  for (int row = 3; row <= 9; ++row) {
    EXPECT_EQ(Text(row, 3, 4), "    ") << row;
    EXPECT_EQ(At(row, 6).attr, MakeAttribute(12, 0)) << row;
    EXPECT_EQ(At(row, 7), (Cell{0xB0, MakeAttribute(1, 0)})) << row;  // column x = 0
  }
  EXPECT_EQ(At(6, 10), (Cell{0x18, MakeAttribute(12, 0)}));
  EXPECT_EQ(At(3, 17), (Cell{0xF8, MakeAttribute(7, 0)}));  // x = 10, three rows up
}

TEST_F(DisplayTest, ShortRangeShowsTheHomeLineUnderSymbolsAndTheWallBelow) {
  // Row 6 is y = 59 here, so row 3 is y = 56, row 5 the home line at y = 58 and row 9 would be y =
  // 62, past the edge. Column 10 is x = 30, which puts the row of symbols from x = 25 to 29 at
  // columns 5 to 9.
  PlaceShip(30, 59);
  for (int x = 0; x < SECTOR_SIZE; ++x) sim.state.sectorMap[x][61] = CELL_BOUNDARY;
  sim.state.sectorMap[32][58] = CELL_OBSTACLE;
  sim.state.sectorMap[25][56] = CELL_LIGHT_ENEMY;
  sim.state.sectorMap[26][56] = CELL_LIGHT_ENEMY_LOCKED;
  sim.state.sectorMap[27][56] = CELL_HEAVY_ENEMY;
  sim.state.sectorMap[28][56] = CELL_HEAVY_ENEMY_LOCKED;
  sim.state.sectorMap[29][56] = CELL_OBJECTIVE;
  sim.DrawShortRange();
  for (int col = 3; col <= 17; ++col) {
    // The obstacle at x = 32 covers the home line in this column; it is checked on its own below.
    if (col == 12) continue;
    EXPECT_EQ(At(5, col), (Cell{0xFA, MakeAttribute(8, 0)})) << col;  // y = 58
    EXPECT_EQ(At(8, col), (Cell{0xB0, MakeAttribute(1, 0)})) << col;  // y = 61
    EXPECT_EQ(At(9, col).ch, ' ') << col;                             // beyond the sector
  }
  EXPECT_EQ(At(5, 12), (Cell{0xF8, MakeAttribute(7, 0)}));
  EXPECT_EQ(At(6, 10), (Cell{0x18, MakeAttribute(12, 0)}));
  // A lock changes only the colour, from 2 to 4; the character still tells light (0x7F) from heavy
  // (0x9D).
  EXPECT_EQ(At(3, 5), (Cell{0x7F, MakeAttribute(2, 0)}));
  EXPECT_EQ(At(3, 6), (Cell{0x7F, MakeAttribute(4, 0)}));
  EXPECT_EQ(At(3, 7), (Cell{0x9D, MakeAttribute(2, 0)}));
  EXPECT_EQ(At(3, 8), (Cell{0x9D, MakeAttribute(4, 0)}));
  EXPECT_EQ(At(3, 9), (Cell{0xEA, MakeAttribute(6, 0)}));
}

TEST_F(DisplayTest, ViewscreenDrawsAStarWhereTheRollIsTen) {
  PlaceShip(30, 30);
  std::vector<int> rolls = {10, 2, 4};  // a star: the second glyph, the fourth colour
  // A cell without a star takes one roll, a star takes two more for glyph and colour. The first
  // cell uses 3 and the other 258 one each, 261 in all, so a wrong number of rolls leaves the
  // script out of step.
  rolls.resize(3 + 7 * 37 - 1, 1);
  sim.random.ScriptRolls(rolls);
  sim.DrawViewscreen();
  EXPECT_EQ(At(3, 22), (Cell{250, MakeAttribute(6, 0)}));
  EXPECT_EQ(At(3, 23), (Cell{' ', MakeAttribute(0, 0)}));
  EXPECT_TRUE(sim.random.ScriptUsedUp());
}

TEST_F(DisplayTest, ViewscreenShowsTheHigherNumberedOfTwoNearbyEnemies) {
  PlaceShip(30, 30);
  AddEnemy(31, 30, CELL_HEAVY_ENEMY);
  // Added second, so it has the higher number. The heavy enemy is only one cell away, which shows
  // that the number decides and not the distance.
  AddEnemy(30, 34, CELL_LIGHT_ENEMY);  // distance 4
  sim.state.mission.enemyPictureHeavy = "HEAVY!!";
  sim.state.mission.enemyPictureLight = "LIGHT!!";
  std::vector<int> rolls = NoStars();
  // The two rolls after the stars place the picture at column 33 + roll and row 3 + roll.
  rolls.insert(rolls.end(), {1, 1});  // px 34, py 4
  sim.random.ScriptRolls(rolls);
  sim.DrawViewscreen();
  EXPECT_EQ(Text(4, 34, 7), "LIGHT!!");
  EXPECT_EQ(At(4, 34).attr, MakeAttribute(8, 0));
  EXPECT_EQ(Text(3, 33, 9), std::string(9, ' '));  // no lock, no bracket
}

TEST_F(DisplayTest, ViewscreenFramesTheLockedTargetAndShowsItsKindWhereverItIs) {
  PlaceShip(30, 30);
  sim.state.mission.enemyPictureHeavy = "HEAVY!!";
  sim.state.mission.enemyPictureLight = "LIGHT!!";
  // Far out of range, yet it is the one shown, because it is the locked target. The light enemy
  // added next is close by, and without one that near nothing would be drawn, as the following
  // test shows.
  sim.state.targetIndex = static_cast<int16_t>(AddEnemy(50, 50, CELL_HEAVY_ENEMY_LOCKED));
  AddEnemy(31, 31, CELL_LIGHT_ENEMY);
  std::vector<int> rolls = NoStars();
  rolls.insert(rolls.end(), {10, 3});  // px 43, py 6
  sim.random.ScriptRolls(rolls);
  sim.DrawViewscreen();
  // The frame starts one column left of and one row above the picture at (6, 43), and is 9 columns
  // wide around its 7 characters.
  EXPECT_EQ(Text(5, 42, 9), "\xD5       \xB8");
  EXPECT_EQ(Text(6, 42, 9), "\xB3HEAVY!!\xB3");
  EXPECT_EQ(Text(7, 42, 9), "\xD4       \xBE");
  EXPECT_EQ(At(5, 42).attr, MakeAttribute(4, 0));
  EXPECT_EQ(At(6, 43).attr, MakeAttribute(8, 0));
}

TEST_F(DisplayTest, ViewscreenShowsNothingWithoutANearbyEnemyEvenWithALock) {
  PlaceShip(30, 30);
  // Five cells away, one more than the viewscreen reaches; the lock does not help.
  sim.state.targetIndex = static_cast<int16_t>(AddEnemy(30, 35, CELL_LIGHT_ENEMY_LOCKED));
  std::vector<int> rolls = NoStars();
  rolls.insert(rolls.end(), {5, 2});  // not to be drawn
  sim.random.ScriptRolls(rolls);
  sim.DrawViewscreen();
  EXPECT_TRUE(ViewscreenEmpty());
  // The two placing rolls must still be waiting, which proves that no place was chosen for a
  // picture.
  EXPECT_FALSE(sim.random.ScriptUsedUp());
}

TEST_F(DisplayTest, ViewscreenIgnoresDestroyedEnemies) {
  PlaceShip(30, 30);
  const int i = AddEnemy(31, 30, CELL_HEAVY_ENEMY);
  sim.state.enemyActive[i] = 0;
  sim.random.ScriptRolls(NoStars());
  sim.DrawViewscreen();
  EXPECT_TRUE(ViewscreenEmpty());
}

// The nearest enemy decides. Offsets 3 and 4 give 5, the last red distance; 6 and 5 give 7.81,
// still yellow; 9 is past both limits. The last case goes from grey back to red.
TEST_F(DisplayTest, AlertBarTurnsRedWithinFiveAndYellowWithinEight) {
  // Black on red or brown, blinking.
  const std::string red = "\x1b[5;30;41m";
  const std::string yellow = "\x1b[5;30;43m";
  const struct {
    int dx, dy;
    int col;
    std::string colour;
    std::string text;
  } cases[] = {
      {3, 4, 32, red, "R E D   A L E R T"},               // distance 5
      {6, 5, 29, yellow, "Y E L L O W   A L E R T"},      // distance 8
      {9, 0, 29, "\x1b[0;30;47m", std::string(23, ' ')},  // distance 9: grey
      {5, 0, 32, red, "R E D   A L E R T"},
  };
  for (const auto& c : cases) {
    PlaceShip(30, 30);
    // Empties the list, or the enemy of the case before could decide the colour.
    sim.state.enemyCount = sim.state.enemiesLeft = 0;
    AddEnemy(30 + c.dx, 30 + c.dy, CELL_LIGHT_ENEMY);
    // About 28 cells off and added last, so the bar would wrongly be grey if a later enemy
    // replaced a nearer one.
    AddEnemy(50, 50, CELL_HEAVY_ENEMY);
    line.TakeSent();
    sim.UpdateAlert();
    line.Flush();
    EXPECT_TRUE(CallerSaw(12, c.col, c.colour, c.text)) << c.dx;
    // The bar is 23 columns wide. The red text has 17 characters and needs three blanks on either
    // side; the yellow one fills the bar.
    EXPECT_EQ(Text(12, 29, 23), c.col == 32 ? "   " + c.text + "   " : c.text) << c.dx;
  }
}

TEST_F(DisplayTest, AlertBarStaysGreyOnceEveryEnemyIsDestroyed) {
  PlaceShip(30, 30);
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.UpdateAlert();
  ASSERT_EQ(Text(12, 32, 5), "R E D");
  // The enemy beside the ship is still marked active; the count of those left is enough to end the
  // alert.
  sim.state.enemiesLeft = 0;
  sim.UpdateAlert();
  EXPECT_EQ(Text(12, 29, 23), std::string(23, ' '));
  EXPECT_EQ(At(12, 32).attr, MakeAttribute(0, 7));
}

// Later states overrule earlier ones: armed weapons with no charge show "Charging", and the same
// state with damage shows "Damaged" in colour 4.
TEST_F(DisplayTest, SystemsPanelShowsTheLastStateWordThatApplies) {
  const std::string blocks4 = std::string(4, BLOCK) + std::string(6, ' ');
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*set)(SimState&);
    int row;
    // Expected content of the ten columns after the label. The turn bar drops fractions: 149 of
    // 150 gives 9.93 and so 9 blocks, 14 of 150 gives 0.93 and so none.
    std::string text;
    int colour;
    // clang-format off
  } cases[] = {
      {"start", [](SimState&) {}, 13, "Unarmed   ", 9},
      {"armed", [](SimState& s) { s.weaponsArmed = 1; }, 13, std::string(10, BLOCK), 9},
      {"armed, 4 charges",
       [](SimState& s) { s.weaponsArmed = 1; s.phaserCharge = 4; }, 13, blocks4, 9},
      {"armed, no charge",
       [](SimState& s) { s.weaponsArmed = 1; s.phaserCharge = 0; }, 13, "Charging  ", 9},
      {"no charge, damaged",
       [](SimState& s) { s.weaponsArmed = 1; s.phaserCharge = 0; s.damaged[1] = 1; }, 13,
       "Damaged   ", 4},
      {"torpedoes unarmed", [](SimState&) {}, 14, "Unarmed   ", 15},
      {"torpedoes used up", [](SimState& s) { s.torpedoes = 0; }, 14, "Empty     ", 15},
      {"torpedo bays damaged",
       [](SimState& s) { s.weaponsArmed = 1; s.damaged[2] = 1; }, 14, "Damaged   ", 4},
      {"shields down", [](SimState&) {}, 15, "Down      ", 10},
      {"shields up at 4",
       [](SimState& s) { s.shieldsUp = 1; s.shieldStrength = 4; }, 15, blocks4, 10},
      {"shields destroyed",
       [](SimState& s) { s.shieldsUp = 1; s.shieldStrength = 0; }, 15, "Damaged   ", 4},
      {"sensors", [](SimState&) {}, 16, "Active    ", 14},
      {"sensors damaged", [](SimState& s) { s.damaged[4] = 1; }, 16, "Damaged   ", 4},
      {"communications", [](SimState&) {}, 17, "Active    ", 11},
      {"communications damaged", [](SimState& s) { s.damaged[5] = 1; }, 17, "Damaged   ", 4},
      {"impulse", [](SimState&) {}, 18, "Online    ", 13},
      {"impulse engaged", [](SimState& s) { s.impulseEngaged = 1; }, 18, "Engaged   ", 15},
      {"impulse engaged, damaged",
       [](SimState& s) { s.impulseEngaged = 1; s.damaged[6] = 1; }, 18, "Damaged   ", 4},
      {"warp", [](SimState&) {}, 19, "Online    ", 12},
      {"warp engaged", [](SimState& s) { s.warpEngaged = 1; }, 19, "Engaged   ", 12},
      {"warp damaged",
       [](SimState& s) { s.warpEngaged = 1; s.damaged[7] = 1; }, 19, "Damaged   ", 4},
      {"149 of 150 turns", [](SimState& s) { s.turnsLeft = 149; }, 20,
       std::string(9, BLOCK) + " ", 13},
      {"all turns", [](SimState&) {}, 20, std::string(10, BLOCK), 13},
      {"14 of 150 turns", [](SimState& s) { s.turnsLeft = 14; }, 20, std::string(10, ' '), 13},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Screen and state start afresh for each case, so that neither an old word nor an old setting
    // can make a check pass.
    console.Screen().Clear();
    sim.state = SimState{};
    sim.state.mission.totalTurns = sim.state.turnsLeft = 150;
    c.set(sim.state);
    sim.DrawSystemsPanel();
    EXPECT_EQ(Text(c.row, 8, 10), c.text) << c.what;
    EXPECT_EQ(At(c.row, 8).attr, MakeAttribute(c.colour, 0)) << c.what;
  }
}

TEST_F(DisplayTest, ScannerLightMovesOneDashInwardAndStartsAgainOutside) {
  sim.RedrawScreen();  // lights the dashes of step 2
  // The lit columns are mirrored about column 40, so each pair adds up to 80. After the innermost
  // pair, 37 and 43, the light goes back to 22 and 58.
  const int expected[][2] = {{28, 52}, {31, 49}, {34, 46}, {37, 43}, {22, 58}, {25, 55}, {28, 52}};
  for (const auto& lit : expected) {
    sim.StepScanner();
    for (int col = 22; col <= 58; col += 3) {
      // There is no dash at column 40, so the walk in steps of three jumps over it to the right
      // half.
      if (col == 37 + 3) col = 43;
      const bool isLit = col == lit[0] || col == lit[1];
      EXPECT_EQ(At(11, col), (Cell{'-', MakeAttribute(isLit ? 14 : 0, 7)})) << lit[0] << " " << col;
    }
  }
}

TEST_F(DisplayTest, ScoreAndMinutesStandAfterTheirSignPosition) {
  // The text is padded to 13 columns, enough for "Score: " and a five-digit number with its sign
  // position. A shorter score thus wipes out the end of a longer one.
  const struct {
    int score;
    const char* shown;
  } cases[] = {{100, "Score:  100  "},
               {0, "Score:  0    "},
               {-5, "Score: -5    "},
               {32767, "Score:  32767"}};
  for (const auto& c : cases) {
    sim.state.score = static_cast<int16_t>(c.score);
    line.TakeSent();
    sim.DrawStatusNumbers();
    EXPECT_EQ(Text(22, 4, 13), c.shown);
    EXPECT_EQ(At(22, 4).attr, MakeAttribute(8, 7));
    EXPECT_NE(line.TakeSent().find(std::string("\x1b[22;4f") + "\x1b[1;30;47m" + c.shown),
              std::string::npos)
        << c.score;
  }
}

TEST_F(DisplayTest, FewerMinutesLeaveNoStaleDigitBehind) {
  door.session.minutesLeft = 10;
  sim.DrawStatusNumbers();
  EXPECT_EQ(Text(22, 31, 3), " 10");
  door.session.minutesLeft = 9;
  sim.DrawStatusNumbers();
  // The blank after the 9 has to be written, or the 0 of the earlier 10 would stay and read as 90.
  EXPECT_EQ(Text(22, 31, 3), " 9 ");
}

TEST_F(DisplayTest, MessageLineShowsTheReportUntilAKeyThenClearsIt) {
  sim.RedrawScreen();
  line.TypeAnswers({"k"});
  std::string report = "Tactical: Torpedo hit! Heavy damage to enemy vessel!";
  sim.ShowMessage(report);
  // ShowMessage empties the string it is given, so the same report is not shown again at the next
  // turn.
  EXPECT_EQ(report, "");
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 1u);
  EXPECT_NE(line.receivedBeforeAnswer[0].find("\x1b[23;9f\x1b[1;35;40m"
                                              "Tactical: Torpedo hit! Heavy damage to enemy vessel!"
                                              "\x1b[0m"),
            std::string::npos);
  EXPECT_EQ(Text(23, 9, 63), std::string(63, ' '));
  EXPECT_EQ(At(23, 9).attr, MakeAttribute(15, 0));
}

TEST_F(DisplayTest, MessageLineWaitsTenSecondsWithoutAKey) {
  std::string report = "Helm: Impulse engines engaged.";
  sim.ShowMessage(report);
  // The fixture's clock counts the time waited; no key is queued, so the wait runs its full
  // length.
  EXPECT_GE(clock.waitedMs, 10000);
  EXPECT_LE(clock.waitedMs, 11000);
}

TEST_F(DisplayTest, ALongReportIsCutAtTheEndOfTheMessageLine) {
  sim.RedrawScreen();
  line.TypeAnswers({"k"});
  // "Comm: " and 57 letters fill the 63 columns from 9 to 71 exactly. The rest would begin at
  // column 72, on the arrow that closes the message line.
  std::string report = "Comm: " + std::string(57, 'x') + "OVERRUN";
  sim.ShowMessage(report);
  const std::string& shown = line.receivedBeforeAnswer.at(0);
  EXPECT_NE(shown.find("Comm: " + std::string(57, 'x') + "\x1b[0m"), std::string::npos);
  EXPECT_EQ(shown.find("OVERRUN"), std::string::npos);
  EXPECT_EQ(At(23, 72), (Cell{0x11, MakeAttribute(0, 7)}));
}

TEST_F(DisplayTest, RedrawScreenDrawsTheWholeBridge) {
  // Fills the title row from column 2 to 77, so a title cut short or shifted would show.
  sim.state.mission.shipTitle = std::string(76, 'T');
  PlaceShip(30, 59);
  sim.RedrawScreen();
  EXPECT_EQ(Text(1, 2, 76), std::string(76, 'T'));
  EXPECT_EQ(At(1, 2).attr, MakeAttribute(0, 7));
  EXPECT_NE(Text(2, 2, 17).find("Short Range"), std::string::npos);
  EXPECT_NE(Text(12, 2, 17).find("Systems"), std::string::npos);
  EXPECT_NE(Text(13, 21, 39).find("Ship Status"), std::string::npos);
  EXPECT_NE(Text(2, 62, 18).find("Command"), std::string::npos);
  // The menu with its framed headings and yellow command letters.
  EXPECT_EQ(Text(3, 64, 12), "\xF0 Tactical \xF0");
  EXPECT_EQ(At(3, 64).attr, MakeAttribute(12, 0));
  EXPECT_EQ(Text(4, 64, 12), "A rm weapons");
  EXPECT_EQ(At(4, 64).attr, MakeAttribute(14, 0));
  EXPECT_EQ(At(4, 65).attr, MakeAttribute(15, 0));
  EXPECT_EQ(Text(10, 64, 14), "\xF0 Navigation \xF0");
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the escape before it.
  EXPECT_EQ(Text(15, 64, 15),
            "\xF0"
            "Communication\xF0");
  EXPECT_EQ(Text(17, 64, 14), "N Launch probe");
  EXPECT_EQ(Text(20, 64, 14), "Q Abandon ship");
  // Row 22 and the message line.
  EXPECT_EQ(Text(22, 21, 11), "Time left: ");
  EXPECT_EQ(Text(22, 44, 16), "(R) edraw Screen");
  EXPECT_EQ(Text(22, 65, 12), "(?) for help");
  EXPECT_EQ(At(22, 44).attr, MakeAttribute(8, 7));
  EXPECT_EQ(At(23, 8), (Cell{0x10, MakeAttribute(0, 7)}));
  EXPECT_EQ(At(23, 72), (Cell{0x11, MakeAttribute(0, 7)}));
  EXPECT_EQ(Text(23, 9, 63), std::string(63, ' '));
  EXPECT_EQ(At(23, 9).attr, MakeAttribute(15, 0));
  // The scanner row, the system labels, the short-range scan.
  EXPECT_EQ(Text(11, 22, 16), "-  -  -  -  -  -");
  EXPECT_EQ(Text(11, 43, 16), "-  -  -  -  -  -");
  EXPECT_EQ(Text(13, 3, 5), "Phas:");
  EXPECT_EQ(At(13, 3).attr, MakeAttribute(9, 0));
  EXPECT_EQ(Text(20, 3, 5), "Time:");
  EXPECT_EQ(Text(13, 8, 10), "Unarmed   ");
  EXPECT_EQ(At(6, 10).ch, 0x18);
  // The ship picture: "^" pairs show the triangle in light red, "~" the o.
  EXPECT_EQ(At(15, 31), (Cell{220, MakeAttribute(7, 0)}));
  EXPECT_EQ(At(15, 37), (Cell{0x11, MakeAttribute(12, 0)}));
  EXPECT_EQ(At(15, 38), (Cell{219, MakeAttribute(7, 0)}));
  EXPECT_EQ(At(17, 33), (Cell{'o', MakeAttribute(9, 0)}));
  // The shield outline, drawn black while the shields are down.
  EXPECT_EQ(At(14, 26), (Cell{0x16, MakeAttribute(0, 0)}));
}

TEST_F(DisplayTest, ShieldOutlineFramesThePictureInTheShieldColour) {
  sim.state.shieldColour = 10;
  // The outline is a frame from row 14 to 20 and column 26 to 55. On a screen without the ship
  // picture the column just inside it must stay blank.
  sim.DrawShieldOutline();
  for (int col = 26; col <= 55; ++col) {
    EXPECT_EQ(At(14, col), (Cell{0x16, MakeAttribute(10, 0)})) << col;
    EXPECT_EQ(At(20, col), (Cell{0x16, MakeAttribute(10, 0)})) << col;
  }
  for (int row = 15; row <= 19; ++row) {
    EXPECT_EQ(At(row, 26).ch, 0x16);
    EXPECT_EQ(At(row, 55).ch, 0x16);
    EXPECT_EQ(At(row, 27).ch, ' ');
  }
}

TEST_F(DisplayTest, DamageMarksBlinkRedOverTheDamagedSystems) {
  sim.state.damaged[SYSTEM_WARP] = 1;
  sim.state.damaged[SYSTEM_TORPEDOES] = 1;
  sim.state.damaged[SYSTEM_SENSORS] = 1;
  sim.state.damaged[SYSTEM_SHIELDS] = 1;
  line.TakeSent();
  sim.DrawDamageMarks();
  line.Flush();
  const std::string blinkingRed = "\x1b[5;31;40m";
  EXPECT_TRUE(CallerSaw(15, 41, blinkingRed, std::string(5, BLOCK)));
  EXPECT_TRUE(CallerSaw(19, 41, blinkingRed, std::string(5, BLOCK)));
  // Torpedoes and sensors have neighbouring marks, at columns 37 to 39 and at 36. They are sent
  // separately but read as four joined blocks on the screen.
  EXPECT_TRUE(CallerSaw(17, 37, blinkingRed, std::string(3, BLOCK)));
  EXPECT_TRUE(CallerSaw(17, 36, blinkingRed, std::string(1, BLOCK)));
  EXPECT_EQ(Text(15, 41, 6), std::string(5, BLOCK) + " ");
  EXPECT_EQ(Text(17, 36, 5), std::string(4, BLOCK) + " ");  // sensors at 36, torpedoes 37..39
  EXPECT_EQ(At(17, 32).ch, ' ');  // phasers are not damaged, the shields have no mark
  // Not even the cursor was moved to the phasers' place, so an undamaged system is skipped rather
  // than painted with blanks.
  EXPECT_EQ(line.sent.find("\x1b[17;32f"), std::string::npos);
}

TEST_F(DisplayTest, RestoreCentrePaintsTheCentreGreyAndRedrawsItsPanels) {
  PlaceShip(30, 30);
  sim.RedrawScreen();
  // Added after the redraw so that the alert bar is red when the centre is restored.
  AddEnemy(31, 30, CELL_LIGHT_ENEMY);
  sim.UpdateAlert();
  sim.state.damaged[SYSTEM_PHASERS] = 1;
  // Put on the screen directly, as leftover text that restoring the centre has to cover.
  console.Screen().Put(17, 40, "scribble", MakeAttribute(15, 1));
  sim.RestoreCentre();
  EXPECT_EQ(Text(12, 29, 23), std::string(23, ' '));
  // Grey on grey: the alert text is gone although the enemy is still beside the ship, so the bar
  // stays blank until UpdateAlert is called again.
  EXPECT_EQ(At(12, 32).attr, MakeAttribute(7, 7));
  EXPECT_EQ(Text(11, 22, 16), "-  -  -  -  -  -");
  EXPECT_EQ(At(11, 22).attr, MakeAttribute(0, 7));
  EXPECT_NE(Text(13, 21, 39).find("Ship Status"), std::string::npos);
  EXPECT_EQ(At(15, 31), (Cell{220, MakeAttribute(7, 0)}));
  // The damage mark must be drawn after the ship picture, which occupies the same area.
  EXPECT_EQ(At(17, 32).ch, BLOCK);
  EXPECT_EQ(Text(17, 40, 8).find("scribble"), std::string::npos);
  EXPECT_EQ(At(23, 8).ch, 0x10);
}

}  // namespace
}  // namespace vyndar::testing
