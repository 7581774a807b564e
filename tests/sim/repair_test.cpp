/*
 * Takes a damaged system from the repair question to the finished repair. RepairCommand asks for a
 * section and notes the choice in repairSystem with repairTicks at 0; RepairTick then counts up
 * and on the tenth call mends the system and sets repairSystem back to 0. The sensors are damaged
 * from the start, so the question comes up unless a test clears that damage first.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/sim/play_test_support.h"
#include "tests/sim/simulator_fixture.h"

namespace vyndar::testing {
namespace {

class RepairTest : public SimulatorTest {
 protected:
  RepairTest() {
    sim.state.messageText.clear();
    Damage(SYSTEM_SENSORS);
  }

  // The flag and the count have to change together, and a second call for the same system would
  // count it twice.
  void Damage(int system) {
    sim.state.damaged[system] = 1;
    ++sim.state.damagedCount;
  }

  // D answered with `key`.
  void AnswerRepair(std::string_view key) {
    // The key is queued before the command runs, because RepairCommand waits for it inside the
    // call.
    line.TypeAnswers({key});
    sim.RepairCommand();
  }
};

TEST_F(RepairTest, NothingToRepairWhileNoSystemIsDamagedAndTheShieldsStand) {
  sim.state.damaged = {};
  sim.state.damagedCount = 0;
  sim.RepairCommand();
  EXPECT_EQ(sim.state.messageText, "Damage Control: No damage to repair!");
  // Nothing at all was sent, so the command returned before it put the question.
  EXPECT_EQ(line.TakeSent(), "");
}

TEST_F(RepairTest, TheQuestionShowsOnTheMessageLineWithTheSectionNumbers) {
  AnswerRepair("4");
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 1u);
  const ScreenModel asked = CallerScreen(line.receivedBeforeAnswer[0]);
  EXPECT_EQ(ScreenText(asked, 23, 9, 39), "Damage Control: What section to repair?");
  EXPECT_EQ(asked.At(23, 9).attr, MakeAttribute(13, 0));
  // Sections 1 to 7 stand on rows 13 to 19, each number right-aligned in columns 16 and 17.
  for (int section = 1; section <= 7; ++section) {
    EXPECT_EQ(ScreenText(asked, section + 12, 16, 2), " " + std::to_string(section));
    EXPECT_EQ(asked.At(section + 12, 17).attr, MakeAttribute(15, 0));
  }
  // Blanked again after the answer.
  const ScreenModel after = CallerScreen(line.TakeSent());
  EXPECT_EQ(ScreenText(after, 23, 9, 39), std::string(39, ' '));
  // Column 47 is the last of the 39 that start at 9; the blanks are written in the question's own
  // colour.
  EXPECT_EQ(after.At(23, 47).attr, MakeAttribute(13, 0));
  EXPECT_EQ(sim.state.messageText, "Damage Control: sensor arrays under repair");
  EXPECT_EQ(sim.state.repairSystem, SYSTEM_SENSORS);
  EXPECT_EQ(sim.state.repairTicks, 0);
}

TEST_F(RepairTest, DestroyedShieldsAloneAreWorthAQuestion) {
  sim.state.damaged = {};
  sim.state.damagedCount = 0;
  // Shields at strength 0 count as damage by themselves, with no flag set and damagedCount at 0.
  sim.state.shieldStrength = 0;
  AnswerRepair("3");
  EXPECT_EQ(sim.state.messageText, "Damage Control: shield generators under repair");
  EXPECT_EQ(sim.state.repairSystem, SYSTEM_SHIELDS);
}

TEST_F(RepairTest, WrongAnswersAreRefused) {
  // 0 and 8 lie just outside the sections 1 to 7 and x is no digit. 6 and 1 are real sections, but
  // only section 4 is damaged here.
  const struct {
    const char* key;
    const char* report;
  } cases[] = {
      {"0", "Damage Control: We dinna ha' that system!"},
      {"8", "Damage Control: We dinna ha' that system!"},
      {"x", "Damage Control: We dinna ha' that system!"},
      {"6", "Damage Control: That system is not damaged!"},
      {"1", "Damage Control: That system is not damaged!"},
  };
  for (const auto& c : cases) {
    sim.state.messageText.clear();
    AnswerRepair(c.key);
    EXPECT_EQ(sim.state.messageText, c.report) << c.key;
    EXPECT_EQ(sim.state.repairSystem, 0) << c.key;
  }
}

TEST_F(RepairTest, NoAnswerWithinFifteenSecondsIsAWrongSection) {
  // No key is queued, so the wait runs out on the fake clock.
  sim.RepairCommand();
  EXPECT_EQ(sim.state.messageText, "Damage Control: We dinna ha' that system!");
  EXPECT_GE(clock.waitedMs, 15000);
  EXPECT_LT(clock.waitedMs, 17000);
}

TEST_F(RepairTest, EnterGivesNoReportAndStartsNothing) {
  // Enter calls the question off, while a time-out is reported as a wrong section.
  AnswerRepair("\r");
  EXPECT_EQ(sim.state.messageText, "");
  EXPECT_EQ(sim.state.repairSystem, 0);
}

TEST_F(RepairTest, ARepairFinishesOnTheTenthTickWithoutAReport) {
  // A second damaged system shows that the repair takes just one off the count, from 2 to 1.
  Damage(SYSTEM_WARP);
  AnswerRepair("4");
  // Drop the "under repair" report, or the check for silence at the end would find it.
  sim.state.messageText.clear();
  for (int tick = 1; tick <= 9; ++tick) {
    sim.RepairTick();
    EXPECT_EQ(sim.state.repairTicks, tick);
  }
  EXPECT_EQ(sim.state.damaged[SYSTEM_SENSORS], 1);
  line.TakeSent();
  sim.RepairTick();
  EXPECT_EQ(sim.state.damaged[SYSTEM_SENSORS], 0);
  EXPECT_EQ(sim.state.damagedCount, 1);
  EXPECT_EQ(sim.state.repairSystem, 0);
  EXPECT_EQ(sim.state.messageText, "");
  // The picture is drawn again: the sensors' mark is gone, the warp's stays.
  const ScreenModel after = CallerScreen(line.TakeSent());
  EXPECT_EQ(after.At(17, 36).ch, 219);
  EXPECT_EQ(after.At(15, 41), (Cell{0xB1, MakeAttribute(4, 0, true)}));
}

TEST_F(RepairTest, AShieldRepairBringsThemBackAtHalfStrengthWhateverTheyWere) {
  // The strength is still 10 from InitShip, so this repair takes the shields down to 5. They are
  // up so that the outline is drawn in its new colour.
  sim.state.shieldsUp = 1;
  AnswerRepair("3");
  for (int tick = 1; tick <= 10; ++tick) sim.RepairTick();
  EXPECT_EQ(sim.state.shieldStrength, 5);
  EXPECT_EQ(sim.state.messageText, "Damage Control: Shields at 50%.");
  EXPECT_EQ(sim.state.shieldColour, 14);
  EXPECT_EQ(sim.state.damagedCount, 1);  // the sensors are still damaged
  EXPECT_EQ(CallerScreen(line.TakeSent()).At(14, 26), (Cell{0x16, MakeAttribute(14, 0)}));
}

TEST_F(RepairTest, ANewSectionRestartsTheCountAndTheFirstStaysDamaged) {
  Damage(SYSTEM_IMPULSE);
  AnswerRepair("4");
  for (int tick = 1; tick <= 5; ++tick) sim.RepairTick();
  // The five ticks spent on the sensors are lost: the impulse engines need ten of their own, and
  // the sensors remain damaged.
  AnswerRepair("6");
  EXPECT_EQ(sim.state.repairSystem, SYSTEM_IMPULSE);
  EXPECT_EQ(sim.state.repairTicks, 0);
  for (int tick = 1; tick <= 10; ++tick) sim.RepairTick();
  EXPECT_EQ(sim.state.damaged[SYSTEM_IMPULSE], 0);
  EXPECT_EQ(sim.state.damaged[SYSTEM_SENSORS], 1);
  EXPECT_EQ(sim.state.damagedCount, 1);
}

}  // namespace
}  // namespace vyndar::testing
