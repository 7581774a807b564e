// The turn cycle. One pass of the command loop is one turn: the changing
// parts of the bridge are drawn, the crew reports of the last turn shown,
// one command key read and carried out, and then the world moves on: warp,
// the enemy, the phaser recharge, the mission-complete test, repairs and
// the turn count. R and ? redraw or show help without counting a turn.

#include <array>

#include "game/record_reader.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int COMMAND_WAIT_SECONDS = 5;

using CommandRoutine = void (Simulator::*)();

// The routines of the command keys, in the order of SimState::COMMAND_KEYS.
constexpr std::array<CommandRoutine, 13> COMMAND_ROUTINES = {
    &Simulator::ToggleWeapons,   // A
    &Simulator::LockTarget,      // K
    &Simulator::FirePhasers,     // P
    &Simulator::ToggleShields,   // S
    &Simulator::FireTorpedo,     // T
    &Simulator::ToggleWarp,      // W
    &Simulator::LayInCourse,     // L
    &Simulator::AbandonShip,     // Q
    &Simulator::ImpulseCommand,  // I
    &Simulator::HailEnemy,       // H
    &Simulator::MissionAction,   // N
    &Simulator::RepairCommand,   // D
    &Simulator::LongRangeScan,   // G
};
static_assert(COMMAND_ROUTINES.size() == SimState::COMMAND_KEYS.size());

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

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
  if (IsRedrawOrHelp(state.commandKey)) return;

  if (state.warpEngaged == 1) WarpStep();
  EnemyAction();
  RechargePhasers();
  CheckMissionComplete();
  if (state.repairSystem != 0) RepairTick();
  // A mission length of 0 or less in the hand-off file ends at the first
  // turn instead of running on below zero.
  state.turnsLeft = ToInt16(state.turnsLeft - 1);
  if (state.turnsLeft <= 0 || door.session.minutesLeft == 1) MissionTimeOut();
}

void Simulator::ReadCommand() {
  FlushBothKeyboards();
  state.commandKey = UpperCase(WaitForKey(COMMAND_WAIT_SECONDS));
  const std::string& key = state.commandKey;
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
    const std::size_t position = state.commandKeys.find(key[0]);
    if (position != std::string::npos && position < COMMAND_ROUTINES.size()) {
      (this->*COMMAND_ROUTINES[position])();
    }
  }

  state.keyDigit = ToInt16(LeadingNumber(key));
  if (state.keyDigit >= 1 && state.keyDigit <= 9 && state.impulseEngaged == 1) ImpulseCommand();
}

}  // namespace vyndar
