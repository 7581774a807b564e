#include <gtest/gtest.h>

#include <string>

#include "platform/outcome.h"
#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {
namespace {

constexpr uint8_t COURSE_CURSOR = 0xE9;

class LongRangeTest : public SimulatorTest {
 protected:
  LongRangeTest() {
    PlaceShip(30, 40);
    sim.state.messageText.clear();
  }

  // Types the keys one at a time, each after the dialog has drawn again.
  void Type(std::initializer_list<std::string_view> keys) { line.TypeAnswers(keys); }

  // The caller's screen when the last key was typed.
  ScreenModel ScreenBeforeLastKey() const { return CallerScreen(line.receivedBeforeAnswer.back()); }
};

TEST_F(LongRangeTest, TheViewShowsTheCellsAroundTheShipWithTheHomeLine) {
  PlaceShip(30, 52);
  AddEnemy(12, 46, CELL_HEAVY_ENEMY);  // the north-west corner of the view
  AddEnemy(48, 61, CELL_LIGHT_ENEMY);  // the south-east corner
  sim.state.sectorMap[31][58] = CELL_OBSTACLE;
  Type({"x"});
  sim.LongRangeScan();

  const ScreenModel view = ScreenBeforeLastKey();
  EXPECT_NE(view.RowText(2).find("Long Range Sensors"), std::string::npos);
  EXPECT_EQ(view.At(2, 21).ch, 0xDA);  // the single-line frame
  EXPECT_EQ(view.At(11, 40), (Cell{0x18, MakeAttribute(12, 0)}));
  EXPECT_EQ(view.At(5, 22), (Cell{0x9D, MakeAttribute(2, 0)}));
  EXPECT_EQ(view.At(20, 58), (Cell{0x7F, MakeAttribute(2, 0)}));
  EXPECT_EQ(view.At(17, 40), (Cell{0xFA, MakeAttribute(8, 0)}));  // the home line y = 58
  EXPECT_EQ(view.At(17, 41), (Cell{0xF8, MakeAttribute(7, 0)}));  // drawn over the dot
  EXPECT_EQ(ScreenText(view, 21, 35, 8), "[E] Exit");
  EXPECT_EQ(view.At(21, 36), (Cell{'E', MakeAttribute(14, 0)}));
}

TEST_F(LongRangeTest, AnyKeyEndsTheViewRestoresTheCentreAndLeavesNoReport) {
  sim.state.messageText = "Helm: Impulse engines engaged.";
  Type({"q"});
  sim.LongRangeScan();
  const ScreenModel after = CallerScreen(line.TakeSent());
  EXPECT_EQ(sim.state.messageText, "");
  EXPECT_EQ(after.RowText(2).find("Long Range"), std::string::npos);
  EXPECT_NE(after.RowText(13).find("Ship Status"), std::string::npos);
  EXPECT_EQ(after.At(11, 30).attr, MakeAttribute(0, 7));  // the grey scanner row again
}

TEST_F(LongRangeTest, TheViewEndsByItselfAfterFifteenSeconds) {
  sim.LongRangeScan();
  EXPECT_GE(clock.waitedMs, 15000);
  EXPECT_LT(clock.waitedMs, 17000);
}

TEST_F(LongRangeTest, DamagedSensorsRefuseBothTheViewAndTheCourse) {
  sim.state.damaged[SYSTEM_SENSORS] = 1;
  sim.LongRangeScan();
  EXPECT_EQ(sim.state.messageText, "Navigation: Sensors are offline.");
  sim.state.messageText.clear();
  sim.LayInCourse();
  EXPECT_EQ(sim.state.messageText, "Navigation: Sensors are offline.");
  EXPECT_EQ(line.TakeSent(), "");
}

TEST_F(LongRangeTest, TheCursorStartsNorthOfTheShipAndMarksTheCourse) {
  Type({"M"});
  sim.LayInCourse();
  const ScreenModel dialog = ScreenBeforeLastKey();
  EXPECT_EQ(dialog.At(10, 40), (Cell{COURSE_CURSOR, MakeAttribute(5, 0, true)}));
  EXPECT_EQ(ScreenText(dialog, 21, 22, 36), "[1-9] move, [M] Mark point, [E] Exit");
  EXPECT_EQ(sim.state.courseLaid, 1);
  EXPECT_EQ(sim.state.courseX, 30);
  EXPECT_EQ(sim.state.courseY, 39);
  EXPECT_EQ(sim.state.messageText, "Navigation: Course laid in, sir.  Ready to engage warp.");
}

TEST_F(LongRangeTest, TheFirstCellIsNotTestedSoMMarksEvenAnOccupiedOne) {
  sim.state.sectorMap[30][39] = CELL_OBSTACLE;
  Type({"m"});
  sim.LayInCourse();
  EXPECT_EQ(sim.state.courseX, 30);
  EXPECT_EQ(sim.state.courseY, 39);
}

// Screen rows 3..20 and columns 22..58 hold the view: from the ship at
// (30, 40) that is y = 32..49 and x = 12..48.
TEST_F(LongRangeTest, TheCursorStopsAtTheEdgesOfTheView) {
  const struct {
    const char* key;
    int x, y;
  } cases[] = {{"8", 30, 32}, {"4", 12, 39}, {"6", 48, 39}, {"9", 37, 32}};
  for (const auto& c : cases) {
    for (int i = 0; i < 25; ++i) line.TypeAnswers({c.key});
    Type({"M"});
    sim.LayInCourse();
    EXPECT_EQ(sim.state.courseX, c.x) << c.key;
    EXPECT_EQ(sim.state.courseY, c.y) << c.key;
    sim.state.courseLaid = 0;
  }
}

TEST_F(LongRangeTest, TheCursorStartsOnTheLaidInCourseAndStopsAtTheBottomRow) {
  sim.state.courseLaid = 1;
  sim.state.courseX = 33;
  sim.state.courseY = 45;
  for (int i = 0; i < 10; ++i) line.TypeAnswers({"2"});
  Type({"M"});
  sim.LayInCourse();
  EXPECT_EQ(sim.state.courseX, 33);
  EXPECT_EQ(sim.state.courseY, 49);
}

// A course laid before the ship moved away from it: the point is outside
// the view, so the cursor starts where a new course starts, at the ship.
TEST_F(LongRangeTest, TheCursorStartsAtTheShipWhenTheLaidInPointIsOutsideTheView) {
  sim.state.courseLaid = 1;
  sim.state.courseX = 30;
  sim.state.courseY = 10;
  Type({"8", "M"});
  sim.LayInCourse();
  EXPECT_EQ(ScreenBeforeLastKey().At(9, 40).ch, COURSE_CURSOR);
  EXPECT_EQ(sim.state.courseX, 30);
  EXPECT_EQ(sim.state.courseY, 38);
}

// The dialog waits 15 seconds at a time and then again, which is no key:
// the keyboard time-out ends the call 180 seconds after the caller's last
// key instead of holding the node until the caller's time is gone.
TEST_F(LongRangeTest, ACallerWhoWalkedAwayFromTheCourseDialogIsSentBack) {
  TempDir dir;  // the end of the call writes the session log
  CurrentDirectory inDir{dir.Path()};
  door.session.dropFileKind = 5;  // a kind that writes nothing back
  EXPECT_THROW(sim.LayInCourse(), SessionEnded);
  EXPECT_NE(line.sent.find("Keyboard timeout after 3.0 minutes"), std::string::npos);
  EXPECT_EQ(clock.waitedMs, (181 + 3) * 1000);
}

TEST_F(LongRangeTest, TheCursorMovesOnlyOverFreeCells) {
  sim.state.sectorMap[30][36] = CELL_OBSTACLE;
  // "2" would step onto the ship; "8" twice reaches y = 37, then the obstacle.
  Type({"2", "8", "8", "8", "8", "M"});
  sim.LayInCourse();
  EXPECT_EQ(sim.state.courseY, 37);
  // The old places were blanked as the cursor left them.
  const ScreenModel dialog = ScreenBeforeLastKey();
  EXPECT_EQ(dialog.At(10, 40).ch, ' ');
  EXPECT_EQ(dialog.At(9, 40).ch, ' ');
  EXPECT_EQ(dialog.At(8, 40).ch, COURSE_CURSOR);
  EXPECT_EQ(dialog.At(7, 40).ch, 0xF8);
  EXPECT_EQ(dialog.At(11, 40).ch, 0x18);  // the ship was never overwritten
}

TEST_F(LongRangeTest, OtherKeysChangeNothingAndExitHoldsPosition) {
  sim.state.courseLaid = 1;
  sim.state.courseX = 33;
  sim.state.courseY = 45;
  sim.state.warpEngaged = 1;
  Type({"0", "x", "-", "e"});
  sim.LayInCourse();
  EXPECT_EQ(sim.state.courseLaid, 0);
  EXPECT_EQ(sim.state.courseX, 33);
  EXPECT_EQ(sim.state.warpEngaged, 1);
  EXPECT_EQ(sim.state.messageText, "Navigation: Holding position, sir.");
  // The centre is painted again after the dialog.
  EXPECT_NE(CallerScreen(line.TakeSent()).RowText(13).find("Ship Status"), std::string::npos);
}

TEST_F(LongRangeTest, MarkingAtWarpAdjustsTheHeading) {
  sim.state.warpEngaged = 1;
  Type({"6", "M"});
  sim.LayInCourse();
  EXPECT_EQ(sim.state.courseX, 31);
  EXPECT_EQ(sim.state.courseY, 39);
  EXPECT_EQ(sim.state.messageText, "Navigation: Course heading adjusted.");
}

}  // namespace
}  // namespace vyndar::testing
