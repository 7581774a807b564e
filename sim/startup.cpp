// Start-up: the simulator plays whatever the hand-off file describes (the
// one the front end names in VYNDAR_HANDOFF, else NODE<node>.map). It
// reads the file once, deletes it (so a second start without the front end
// meets the guard), finds the ship, the objective and the enemies on the
// map, and sets the ship's systems to their start values. A file that is
// not the front end's own (another name, a link, another user's file) is
// refused as no file, and stays where it is.

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "game/handoff_file.h"
#include "platform/outcome.h"
#include "sim/simulator.h"

namespace vyndar {

namespace {

// Where a failure to delete the hand-off file is reported to happen.
constexpr int DELETE_HANDOFF_LOCATION = 12;

}  // namespace

void Simulator::StartSimulator() {
  random.Seed(SeedFromEnvironment(door.PlatformSystem(), door.PlatformClock()));
  LoadHandOff();
  // The call may end before the mission does; its line is not waited on
  // then, nor the score table's lock.
  door.BeforeCallEnds([this] { RecordResult(0, ScoreLockWait::None); });
  door.ClearScreen(0);
  RedrawScreen();
  UpdateAlert();
  state.messageText = INITIAL_MESSAGE;
  CommandLoop();
}

void Simulator::LoadHandOff() {
  System& system = door.PlatformSystem();
  const std::string variable = system.Environment(HANDOFF_VARIABLE);
  const std::optional<std::string> named =
      HandOffFileToRead(door.session.nodeNumber, system.ProcessId(), variable);
  if (!named) {
    const std::string problem = std::string(HANDOFF_VARIABLE) + " names \"" + variable +
                                "\", which is not this front end's hand-off file";
    door.NoteInErrorLog(problem + ": refused");
    door.NoteStartUpFailure(problem);
    RefuseToRun();
  }
  if (!system.FileExists(*named)) {
    door.NoteStartUpFailure("no hand-off file " + *named +
                            " from the front end: vyndar2 is started by vyndar10, not on its own");
    RefuseToRun();
  }
  const std::string& fileName = *named;

  HandOff handOff;
  try {
    handOff = ReadHandOffFile(fileName);
  } catch (const RuntimeFailure& failure) {
    if (failure.code() != ERR_PATH_ACCESS) throw;
    door.NoteInErrorLog(failure.what());
    door.NoteStartUpFailure(failure.what());
    RefuseToRun();
  }
  state.sectorMap = handOff.sectorMap;
  state.mission = std::move(handOff.mission);

  std::error_code error;
  std::filesystem::remove(fileName, error);
  if (error) {
    throw RuntimeFailure(ERR_PATH_ACCESS, DELETE_HANDOFF_LOCATION,
                         "cannot delete " + fileName + ": " + error.message());
  }

  state.turnsLeft = state.mission.totalTurns;
  ScanSector();
  InitShip();
}

// Row 0 and column 0 are not visited. Past the tables' 50 places further
// enemy cells stay on the map, blocking and visible, but never act.
void Simulator::ScanSector() {
  for (int x = 1; x < SECTOR_SIZE; ++x) {
    for (int y = 1; y < SECTOR_SIZE; ++y) {
      const int code = state.sectorMap[x][y];
      if (code == CELL_OWN_SHIP) {
        state.shipX = static_cast<int16_t>(x);
        state.shipY = static_cast<int16_t>(y);
      } else if (code == CELL_OBJECTIVE) {
        state.objectiveX = static_cast<int16_t>(x);
        state.objectiveY = static_cast<int16_t>(y);
      } else if ((code == CELL_HEAVY_ENEMY || code == CELL_LIGHT_ENEMY) &&
                 state.enemyCount < MAX_ENEMIES) {
        const int i = ++state.enemyCount;
        state.enemyX[i] = static_cast<int16_t>(x);
        state.enemyY[i] = static_cast<int16_t>(y);
        state.enemyActive[i] = 1;
        state.enemyHull[i] = code == CELL_HEAVY_ENEMY ? 10 : 5;
      }
    }
  }
  state.enemiesLeft = state.enemyCount;
}

// The ship's systems, gauges, shields and scanner symbols start at the
// record's own start values; what is left is to load the three tables that
// start-up adjusts.
void Simulator::InitShip() {
  constexpr std::size_t CUT_ROW_LENGTH = 23;
  for (int row = 1; row <= 5; ++row) {
    const auto& codes = SHIP_PICTURE_CODES[row];
    state.shipPicture[row].assign(codes.begin(), codes.end());
  }
  state.shipPicture[2].resize(CUT_ROW_LENGTH);
  state.shipPicture[4].resize(CUT_ROW_LENGTH);

  for (int line = 1; line < static_cast<int>(state.menuText.size()); ++line) {
    state.menuText[line] = MENU_TEXT[line];
  }
  state.menuText[MENU_MISSION_LINE] = state.mission.objectiveMenuText;
  for (int line : MENU_HEADING_LINES) {
    state.menuText[line] = CHAR_MENU_HEADING + state.menuText[line] + CHAR_MENU_HEADING;
  }

  state.dashLine = DASH_LINE;
  state.scannerStep = 1;
}

void Simulator::RefuseToRun() {
  DisplayAt(10, 6, "VYNDAR DRALHUNE should be run by executing VYNDAR10.EXE", 15, 0);
  door.PressEnter();
  door.DoorExit(CallEnd::Farewell);
}

}  // namespace vyndar
