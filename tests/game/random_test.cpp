/*
 * Tests where the game's random numbers come from: the seed, the generator and the scripted values
 * that tests put in front of it. A seed from VYNDAR_SEED makes a game repeatable, and otherwise
 * the clock supplies it. The generator tests use fixed seeds, so their outcome is the same on
 * every run. The last test is about the rounding of distances between cells.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "game/cell_distance.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_system.h"

namespace vyndar {
namespace {

// Takes the generator by reference and moves it on, so a second call continues the sequence.
std::vector<int> Rolls(Random& random, int n, int count) {
  std::vector<int> rolls;
  for (int i = 0; i < count; ++i) rolls.push_back(random.Roll(n));
  return rolls;
}

TEST(SeedFromEnvironment, VyndarSeedFixesTheSeed) {
  FakeSystem system;
  FakeClock clock;
  system.environment["VYNDAR_SEED"] = "1234";
  EXPECT_EQ(SeedFromEnvironment(system, clock), 1234u);
}

TEST(SeedFromEnvironment, WithoutAUsableSeedTheTimeOfDayGivesIt) {
  FakeSystem system;
  FakeClock clock(LocalTime{2026, 1, 2, 10, 20, 30});
  const uint32_t timeOfDay = static_cast<uint32_t>(clock.MillisecondsNow());
  EXPECT_EQ(SeedFromEnvironment(system, clock), timeOfDay);
  // Empty, without digits, digits followed by a letter, and negative: "12x" is refused as a whole
  // and not read as 12.
  for (const char* unusable : {"", "abc", "12x", "-5"}) {
    system.environment["VYNDAR_SEED"] = unusable;
    EXPECT_EQ(SeedFromEnvironment(system, clock), timeOfDay) << unusable;
  }
}

TEST(Random, TheSameSeedGivesTheSameRolls) {
  Random first(99);
  Random second(99);
  Random other(100);
  const std::vector<int> rolls = Rolls(first, 10, 50);
  EXPECT_EQ(Rolls(second, 10, 50), rolls);
  EXPECT_NE(Rolls(other, 10, 50), rolls);
}

TEST(Random, RollCoversOneToNAndNothingElse) {
  Random random(7);
  std::set<int> seen;
  // With 2000 rolls of six sides a missing side would point to a fault and not to chance.
  for (int roll : Rolls(random, 6, 2000)) seen.insert(roll);
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(random.Roll(1), 1);
}

TEST(Random, FractionStaysBelowOne) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    const double fraction = random.Fraction();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
  }
}

TEST(Random, ScriptedRollsComeFirstThenTheGeneratorGoesOn) {
  Random scripted(5);
  Random plain(5);
  scripted.ScriptRolls({10, 1, 3});
  scripted.ScriptFractions({0.5});
  EXPECT_EQ(Rolls(scripted, 10, 3), (std::vector<int>{10, 1, 3}));
  EXPECT_EQ(scripted.Fraction(), 0.5);
  EXPECT_TRUE(scripted.ScriptUsedUp());
  // Scripted values do not move the generator: after three rolls and a fraction from the script it
  // still gives the first five rolls of an untouched one.
  EXPECT_EQ(Rolls(scripted, 10, 5), Rolls(plain, 10, 5));
}

TEST(Random, AScriptedRollOutsideTheRangeIsATestFault) {
  Random random;
  random.ScriptRolls({11});
  // The fault shows when the value is rolled, since only then is the range known: 11 would be fine
  // for a Roll(20).
  EXPECT_THROW(random.Roll(10), std::logic_error);
}

TEST(CellDistance, RoundsTheStraightLineToTheNearestWholeCell) {
  // The diagonal cases show the rounding: 1,1 is 1.41 and gives 1, 2,2 is 2.83 and gives 3, 5,6 is
  // 7.81 and gives 8, and 6,6 is 8.49 and also gives 8. The direction does not matter, as -3,-4
  // shows.
  const struct {
    int dx, dy, distance;
  } cases[] = {
      {0, 0, 0}, {3, 4, 5}, {-3, -4, 5}, {1, 1, 1}, {2, 2, 3}, {4, 4, 6},
      {5, 5, 7}, {7, 0, 7}, {5, 6, 8},   {6, 6, 8}, {8, 0, 8}, {24, 0, 24},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellDistance(10, 20, 10 + c.dx, 20 + c.dy), c.distance) << c.dx << "," << c.dy;
  }
}

}  // namespace
}  // namespace vyndar
