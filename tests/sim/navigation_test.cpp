#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

class NavigationTest : public SimulatorTest {
 protected:
  // The fixture's InitShip leaves a greeting in messageText. Clearing it lets a test take an empty
  // text as proof that nothing was reported.
  NavigationTest() { sim.state.messageText.clear(); }

  // The ship on the impulse engines, as after I.
  void PressDigitOnImpulse(int digit) {
    sim.state.impulseEngaged = 1;
    // The key is given both as text and as a number; a letter key goes with keyDigit 0, as in
    // PressImpulseKey.
    sim.state.turn.commandKey = std::to_string(digit);
    sim.state.turn.keyDigit = static_cast<int16_t>(digit);
    sim.ImpulseCommand();
  }

  void PressImpulseKey() {
    sim.state.turn.commandKey = "I";
    sim.state.turn.keyDigit = 0;
    sim.ImpulseCommand();
  }

  void LayCourse(int x, int y) {
    sim.state.courseLaid = 1;
    sim.state.courseX = static_cast<int16_t>(x);
    sim.state.courseY = static_cast<int16_t>(y);
  }
};

TEST_F(NavigationTest, HeadingGoesDiagonallyThenStraightAndStaysAtTheTarget) {
  const struct {
    int toX, toY, dir;
  } cases[] = {{9, 9, 7},  {10, 9, 8},  {11, 9, 9},  {9, 10, 4}, {11, 10, 6},
               {9, 11, 1}, {10, 11, 2}, {11, 11, 3}, {3, 40, 1}};
  for (const auto& c : cases) {
    int dir = 0;
    sim.HeadingTo(10, 10, c.toX, c.toY, dir);
    EXPECT_EQ(dir, c.dir) << c.toX << "," << c.toY;
  }
  int dir = 4;
  sim.HeadingTo(10, 10, 10, 10, dir);
  EXPECT_EQ(dir, 4);
}

TEST_F(NavigationTest, CheckCellTellsFreeOccupiedAndOutsideTheInnerArea) {
  PlaceShip(30, 30);
  sim.state.sectorMap[0][5] = CELL_BOUNDARY;
  sim.state.sectorMap[31][30] = CELL_OBSTACLE;
  constexpr CellCheck FREE = CellCheck::Free;
  constexpr CellCheck OCCUPIED = CellCheck::Occupied;
  constexpr CellCheck OUTSIDE = CellCheck::Outside;
  const struct {
    int x, y;
    CellCheck result;
  } cases[] = {{31, 31, FREE},  {31, 30, OCCUPIED}, {30, 30, OCCUPIED}, {0, 5, OUTSIDE},
               {5, 0, OUTSIDE}, {61, 5, OUTSIDE},   {5, 61, OUTSIDE},   {1, 1, FREE},
               {60, 60, FREE},  {-1, 70, OUTSIDE}};
  for (const auto& c : cases) EXPECT_EQ(sim.CheckCell(c.x, c.y), c.result) << c.x << "," << c.y;
}

// The course example: north-east to (14, 55), then north to (14, 50), one
// cell per turn; the turn after the arrival reports it and leaves warp.
TEST_F(NavigationTest, WarpFliesTheCourseOneCellPerTurnAndReportsTheArrival) {
  PlaceShip(10, 59);
  LayCourse(14, 50);
  sim.state.warpEngaged = 1;
  const std::vector<std::pair<int, int>> expected = {
      {11, 58}, {12, 57}, {13, 56}, {14, 55}, {14, 54}, {14, 53}, {14, 52}, {14, 51}, {14, 50}};
  // The course is 4 cells across and 9 up, which makes four diagonal steps and five straight ones,
  // nine calls in all. Every step must also clear the cell it leaves, or the map would show two
  // ships.
  for (const auto& [x, y] : expected) {
    const int fromX = sim.state.shipX;
    const int fromY = sim.state.shipY;
    sim.WarpStep();
    EXPECT_EQ(sim.state.shipX, x);
    EXPECT_EQ(sim.state.shipY, y);
    EXPECT_EQ(sim.state.sectorMap[x][y], CELL_OWN_SHIP);
    EXPECT_EQ(sim.state.sectorMap[fromX][fromY], CELL_EMPTY);
    EXPECT_EQ(sim.state.messageText, "");
    EXPECT_EQ(sim.state.warpEngaged, 1);
  }
  sim.WarpStep();
  EXPECT_EQ(sim.state.messageText, "Navigation: Destination reached, sir.  Coming out of warp.");
  EXPECT_EQ(sim.state.warpEngaged, 0);
  EXPECT_EQ(sim.state.courseLaid, 0);
  EXPECT_EQ(sim.state.shipX, 14);
  EXPECT_EQ(sim.state.shipY, 50);
}

TEST_F(NavigationTest, ImpulseMovesTheShipOneCellInTheDigitsDirection) {
  PlaceShip(30, 30);
  PressDigitOnImpulse(6);
  EXPECT_EQ(sim.state.shipX, 31);
  EXPECT_EQ(sim.state.shipY, 30);
  EXPECT_EQ(sim.state.sectorMap[31][30], CELL_OWN_SHIP);
  EXPECT_EQ(sim.state.sectorMap[30][30], CELL_EMPTY);
  // From (31, 30) the 7 takes one off both coordinates.
  PressDigitOnImpulse(7);
  EXPECT_EQ(sim.state.shipX, 30);
  EXPECT_EQ(sim.state.shipY, 29);
  EXPECT_EQ(sim.state.messageText, "");  // a move has no report of its own
}

// An obstacle, the ship's own cell ("5") and the wall row 0 alike: one
// system damaged, the report on the event line, the ship where it was.
TEST_F(NavigationTest, ABlockedStepIsACollisionThatDamagesASystem) {
  // Digit 8 leads from (30, 30) to the obstacle at (30, 29), and from (30, 1) to (30, 0). That
  // last cell is empty on this map, so it is the edge itself that blocks.
  const struct {
    int shipY;
    bool obstacle;
    int digit;
  } cases[] = {{30, true, 8}, {30, false, 5}, {1, false, 8}};
  for (const auto& c : cases) {
    // Without this reset the count would add up over the cases and reach 2 in the second one.
    sim.state.damaged = {};
    sim.state.damagedCount = 0;
    PlaceShip(30, c.shipY);
    if (c.obstacle) sim.state.sectorMap[30][c.shipY - 1] = CELL_OBSTACLE;
    line.TakeSent();
    sim.random.ScriptRolls({4});  // the sensor arrays
    PressDigitOnImpulse(c.digit);
    EXPECT_EQ(sim.state.eventText, "Helm: Collision! sensor arrays damaged and inoperative!");
    EXPECT_EQ(sim.state.damaged[SYSTEM_SENSORS], 1);
    EXPECT_EQ(sim.state.damagedCount, 1);
    EXPECT_EQ(sim.state.shipX, 30);
    EXPECT_EQ(sim.state.shipY, c.shipY);
    EXPECT_EQ(sim.state.sectorMap[30][c.shipY], CELL_OWN_SHIP);
    // The damage mark blinks over the picture at once.
    EXPECT_EQ(CallerScreen(line.TakeSent()).At(17, 36), (Cell{0xB1, MakeAttribute(4, 0, true)}));
  }
}

TEST_F(NavigationTest, CollisionsGetPastRaisedShields) {
  PlaceShip(30, 30);
  sim.state.shieldsUp = 1;
  sim.random.ScriptRolls({7});
  PressDigitOnImpulse(5);
  // Still the full strength from InitShip: the raised shields neither stop the damage nor pay for
  // it.
  EXPECT_EQ(sim.state.shieldStrength, 10);
  EXPECT_EQ(sim.state.damaged[SYSTEM_WARP], 1);
  EXPECT_EQ(sim.state.eventText, "Helm: Collision! warp drive damaged and inoperative!");
}

TEST_F(NavigationTest, AnOccupiedDestinationIsRunIntoEveryTurnWithoutLeavingWarp) {
  PlaceShip(30, 30);
  LayCourse(31, 30);
  sim.state.warpEngaged = 1;
  sim.state.sectorMap[31][30] = CELL_LIGHT_ENEMY;
  // One roll for each of the two turns. The ship never gets onto its destination, so the arrival
  // that would end the warp does not come.
  sim.random.ScriptRolls({1, 2});
  sim.WarpStep();
  sim.WarpStep();
  EXPECT_EQ(sim.state.damaged[SYSTEM_PHASERS], 1);
  EXPECT_EQ(sim.state.damaged[SYSTEM_TORPEDOES], 1);
  EXPECT_EQ(sim.state.damagedCount, 2);
  EXPECT_EQ(sim.state.warpEngaged, 1);
  EXPECT_EQ(sim.state.shipX, 30);
}

TEST_F(NavigationTest, WarpDriveDamagedAtWarpStopsTheShipOnTheNextTurn) {
  PlaceShip(30, 30);
  LayCourse(40, 30);
  sim.state.warpEngaged = 1;
  sim.state.damaged[SYSTEM_WARP] = 1;
  sim.WarpStep();
  EXPECT_EQ(sim.state.messageText, "Engineering: Engines are offline. Coming out of warp.");
  EXPECT_EQ(sim.state.warpEngaged, 0);
  EXPECT_EQ(sim.state.shipX, 30);
  // Unlike an arrival, this stop keeps the course, so the warp key can take it up again once the
  // drive works.
  EXPECT_EQ(sim.state.courseLaid, 1);
}

TEST_F(NavigationTest, WarpKeyNeedsAWorkingDriveAndALaidInCourse) {
  // The first case has a course, so only the drive can be the reason for the refusal. The third
  // shows that without a course the key does not even leave warp, and the fourth that entering
  // warp switches the impulse engines off.
  const struct {
    bool damaged, course, atWarp, impulse;
    const char* report;
    int warpAfter, impulseAfter;
  } cases[] = {
      {true, true, false, false, "Engineering: Warp engines are offline.", 0, 0},
      {false, false, false, true, "Helm: No course has been laid in, sir.", 0, 1},
      {false, false, true, false, "Helm: No course has been laid in, sir.", 1, 0},
      {false, true, false, true, "Helm: Entering warp, sir.", 1, 0},
      {false, true, true, false, "Helm: Coming out of warp.", 0, 0},
  };
  for (const auto& c : cases) {
    sim.state.damaged[SYSTEM_WARP] = c.damaged ? 1 : 0;
    sim.state.courseLaid = c.course ? 1 : 0;
    sim.state.warpEngaged = c.atWarp ? 1 : 0;
    sim.state.impulseEngaged = c.impulse ? 1 : 0;
    sim.ToggleWarp();
    EXPECT_EQ(sim.state.messageText, c.report);
    EXPECT_EQ(sim.state.warpEngaged, c.warpAfter) << c.report;
    EXPECT_EQ(sim.state.impulseEngaged, c.impulseAfter) << c.report;
  }
}

TEST_F(NavigationTest, ImpulseKeySwitchesTheEnginesOnAndOff) {
  PlaceShip(30, 30);
  PressImpulseKey();
  EXPECT_EQ(sim.state.impulseEngaged, 1);
  EXPECT_EQ(sim.state.messageText, "Helm: Impulse engines engaged.");
  PressImpulseKey();
  EXPECT_EQ(sim.state.impulseEngaged, 0);
  EXPECT_EQ(sim.state.messageText, "Helm: Impulse engines disengaged.");
  EXPECT_EQ(sim.state.shipX, 30);
}

TEST_F(NavigationTest, ImpulseIsRefusedAtWarpAndWhileDamaged) {
  PlaceShip(30, 30);
  sim.state.warpEngaged = 1;
  PressImpulseKey();
  EXPECT_EQ(sim.state.messageText, "Helm: You must drop out of Warp before using impulse engines");
  EXPECT_EQ(sim.state.impulseEngaged, 0);

  // Out of warp again, so that the damage is the only reason left to refuse.
  sim.state.warpEngaged = 0;
  sim.state.damaged[SYSTEM_IMPULSE] = 1;
  PressDigitOnImpulse(6);
  EXPECT_EQ(sim.state.messageText, "Helm: Impulse engines offline.");
  EXPECT_EQ(sim.state.impulseEngaged, 1);  // kept as it was
  EXPECT_EQ(sim.state.shipX, 30);
}

}  // namespace
}  // namespace vyndar::testing
