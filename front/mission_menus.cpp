// The three questions before a mission: the rank, the ship's name and the
// mission itself.

#include "front/front_end.h"
#include "front/setup_tables.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr int SHIP_NAME_LENGTH = 10;
constexpr int ABORT_MISSION = 6;

// The rank (1 to 6) that a menu answer picks, 0 for none; Enter alone
// picks the first.
int16_t RankOfAnswer(const std::string& answer) {
  if (answer.empty()) return 1;
  // No menu key is longer than one character, so only answer[0] has to be compared below.
  if (answer.size() != 1) return 0;
  for (std::size_t row = 0; row < RANK_TABLE.size(); ++row) {
    // Row 0 gives rank 1, which keeps 0 free to mean that no key matched.
    if (RANK_TABLE[row].key == answer[0]) return static_cast<int16_t>(row + 1);
  }
  return 0;
}

}  // namespace

bool FrontEnd::ChooseRank() {
  door_.ClearScreen(0);
  door_.Display("What rank do you hold?", {.fg = 9, .row = 5, .col = 30});
  DrawDoubleLine(6, 30, 22, 14);
  int row = 8;
  for (const RankRow& rank : RANK_TABLE) {
    door_.Display(rank.menuLine, {.row = row++, .col = 23, .markup = true});
  }
  // The rank is stored even when it is 0; SetUpMission then goes back to the title before
  // ApplyRank could use it.
  state.rankIndex = RankOfAnswer(ReadMenuKey());
  return state.rankIndex != 0;
}

void FrontEnd::NameShip() {
  const std::string& answer = door_.GetInput({.maxLen = SHIP_NAME_LENGTH,
                                              .timeoutSecs = 180,
                                              .echoFg = 15,
                                              .echoBg = 0,
                                              .prompt = "What shall we name your ship? ",
                                              .promptFg = 14,
                                              .promptBg = 0,
                                              .row = 17,
                                              .col = 22});
  // The cut repeats maxLen, so the stored name has at most 10 characters whatever GetInput gives.
  // An empty answer is stored as it is.
  state.handOff.mission.shipName = answer.substr(0, SHIP_NAME_LENGTH);
}

void FrontEnd::ApplyRank() {
  // This needs a rank from 1 up: 0 would ask for row -1, which at() answers with an exception. For
  // the training mission ApplyMission sets rank 1 and calls this a second time, replacing all the
  // values set here.
  const RankRow& rank = RANK_TABLE.at(state.rankIndex - 1);
  state.handOff.mission.rankName = rank.rankName;
  state.heavyEnemyCount = rank.heavyEnemyCount;
  state.lightEnemyCount = rank.lightEnemyCount;
  // A spread of 3 draws 0, 1 or 2 and so gives 10, 20 or 30 obstacles. The draw uses up a random
  // number, so moving it changes the sector that a fixed seed gives. ApplyMission may still
  // replace the count.
  state.obstacleCount = static_cast<int16_t>(10 + 10 * RandomBelow(rank.obstacleSpread));
  state.handOff.mission.enemyFireChance = rank.enemyFireChance;
  state.handOff.mission.enemyHitChance = rank.enemyHitChance;
}

// The menu comes again after an answer it does not know.
bool FrontEnd::ChooseMission() {
  for (;;) {
    door_.ClearScreen(0);
    door_.Display("Choose a mission", {.fg = 9, .row = 5, .col = 28});
    DrawDoubleLine(6, 28, 17, 14);
    int row = 8;
    for (std::string_view line : MISSION_MENU) {
      door_.Display(line, {.row = row++, .col = 23, .markup = true});
    }
    const int answer = LeadingNumber(ReadMenuKey());
    if (answer < 1 || answer > ABORT_MISSION) continue;
    // The abort is tested before the number is stored, so missionNumber takes only 1 to 5 here,
    // and ApplyMission, which looks up row missionNumber - 1, is not reached with 6.
    if (answer == ABORT_MISSION) return false;
    state.missionNumber = static_cast<int16_t>(answer);
    return true;
  }
}

}  // namespace vyndar
