// The turn cycle. One pass of the command loop is one turn: the changing
// parts of the bridge are drawn, the crew reports of the last turn shown,
// one command key read and carried out, and then the world moves on: warp,
// the enemy, the phaser recharge, the mission-complete test, repairs and
// the turn count. R and ? redraw or show help without counting a turn.

#include <algorithm>
#include <array>

#include "platform/fixed_width.h"
#include "platform/text.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int COMMAND_WAIT_SECONDS = 5;

struct Command {
  char key;
  void (Simulator::*routine)();
};

// The command keys and their routines; R and ? are taken before this table.
constexpr std::array<Command, 13> COMMANDS = {{
    {'A', &Simulator::ToggleWeapons},
    {'K', &Simulator::LockTarget},
    {'P', &Simulator::FirePhasers},
    {'S', &Simulator::ToggleShields},
    {'T', &Simulator::FireTorpedo},
    {'W', &Simulator::ToggleWarp},
    {'L', &Simulator::LayInCourse},
    {'Q', &Simulator::AbandonShip},
    {'I', &Simulator::ImpulseCommand},
    {'H', &Simulator::HailEnemy},
    {'N', &Simulator::MissionAction},
    {'D', &Simulator::RepairCommand},
    {'G', &Simulator::LongRangeScan},
}};

constexpr bool KeysAreUnique() {
  for (std::size_t i = 0; i < COMMANDS.size(); ++i) {
    for (std::size_t j = i + 1; j < COMMANDS.size(); ++j) {
      if (COMMANDS[i].key == COMMANDS[j].key) return false;
    }
  }
  return true;
}
static_assert(KeysAreUnique());

bool IsRedrawOrHelp(const std::string& key) { return key == "R" || key == "?"; }

}  // namespace

void Simulator::CommandLoop() {
  for (;;) PlayTurn();
}

void Simulator::PlayTurn() {
  DrawViewscreen();
  DrawSystemsPanel();
  UpdateAlert();
  StepScanner();
  DrawShortRange();
  DrawStatusNumbers();
  if (!state.messageText.empty()) ShowMessage(state.messageText);
  if (!state.eventText.empty()) ShowMessage(state.eventText);

  ReadCommand();
  if (IsRedrawOrHelp(state.turn.commandKey)) return;

  if (state.warpEngaged == 1) WarpStep();
  EnemyAction();
  RechargePhasers();
  CheckMissionComplete();
  if (state.repairSystem != 0) RepairTick();
  // A mission length of 0 or less in the hand-off file ends at the first
  // turn instead of running on below zero.
  state.turnsLeft = SaturateToInt16(state.turnsLeft - 1);
  if (state.turnsLeft <= 0 || door.session.minutesLeft == 1) MissionTimeOut();
}

void Simulator::ReadCommand() {
  FlushBothKeyboards();
  TurnCommand& turn = state.turn;
  turn.commandKey = UpperCase(WaitForKey(COMMAND_WAIT_SECONDS));
  const std::string& key = turn.commandKey;
  if (key.empty()) return;
  if (key == "R") {
    RedrawScreen();
    return;
  }
  if (key == "?") {
    ShowHelp();
    return;
  }

  if (key.size() == 1) {
    const auto command = std::ranges::find(COMMANDS, key[0], &Command::key);
    if (command != COMMANDS.end()) (this->*command->routine)();
  }

  turn.keyDigit = SaturateToInt16(LeadingNumber(key));
  if (turn.keyDigit >= 1 && turn.keyDigit <= 9 && state.impulseEngaged == 1) ImpulseCommand();
}

}  // namespace vyndar
