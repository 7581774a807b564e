/*
 * Raises and lowers the shields and checks the flag, the report and the outline the caller sees.
 * ToggleShields changes shieldsUp, and ShowShieldOutline derives shieldColour from that flag and
 * shieldStrength.
 */
#include <gtest/gtest.h>

#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

class ShieldsTest : public SimulatorTest {
 protected:
  ShieldsTest() { sim.state.messageText.clear(); }

  // The outline's corners and sides as the caller sees them.
  void ExpectOutlineInColour(const ScreenModel& screen, int colour) {
    const Cell piece{0x16, MakeAttribute(colour, 0)};
    EXPECT_EQ(screen.At(14, 26), piece);
    EXPECT_EQ(screen.At(14, 55), piece);
    EXPECT_EQ(screen.At(17, 26), piece);
    EXPECT_EQ(screen.At(17, 55), piece);
    // One cell of the bottom side, next to the four on the left and right.
    EXPECT_EQ(screen.At(20, 40), piece);
  }
};

TEST_F(ShieldsTest, RaisingShowsTheOutlineAndLoweringHidesIt) {
  sim.ToggleShields();
  EXPECT_EQ(sim.state.shieldsUp, 1);
  EXPECT_EQ(sim.state.messageText, "Tactical: Shields raised, sir.");
  EXPECT_EQ(sim.state.shieldColour, 10);
  ExpectOutlineInColour(CallerScreen(line.TakeSent()), 10);

  sim.ToggleShields();
  EXPECT_EQ(sim.state.shieldsUp, 0);
  EXPECT_EQ(sim.state.messageText, "Tactical: Shields lowered, sir.");
  EXPECT_EQ(sim.state.shieldColour, 0);
  // Hiding draws the same characters in black on black.
  ExpectOutlineInColour(CallerScreen(line.TakeSent()), 0);
}

TEST_F(ShieldsTest, DestroyedShieldsCannotBeRaisedOrLowered) {
  sim.state.shieldStrength = 0;
  // Raised but destroyed: the key must neither lower them nor send a byte.
  sim.state.shieldsUp = 1;
  sim.ToggleShields();
  EXPECT_EQ(sim.state.messageText, "Tactical: Shields destroyed!");
  EXPECT_EQ(sim.state.shieldsUp, 1);
  EXPECT_EQ(line.TakeSent(), "");
}

TEST_F(ShieldsTest, TheOutlineColourFollowsTheStrength) {
  // The cases sit on the edges of the colour bands: 6 is still 10 and 5 already 14, 3 is still 14
  // and 2 already 12. Lowered shields give 0 at full strength too.
  const struct {
    int strength, up, colour;
  } cases[] = {{10, 1, 10}, {6, 1, 10}, {5, 1, 14}, {3, 1, 14}, {2, 1, 12},
               {1, 1, 4},   {0, 1, 0},  {10, 0, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    sim.state.shieldStrength = static_cast<int16_t>(c.strength);
    sim.state.shieldsUp = static_cast<int16_t>(c.up);
    sim.ShowShieldOutline();
    EXPECT_EQ(sim.state.shieldColour, c.colour) << c.strength << " up " << c.up;
    ExpectOutlineInColour(CallerScreen(line.TakeSent()), c.colour);
  }
}

}  // namespace
}  // namespace vyndar::testing
