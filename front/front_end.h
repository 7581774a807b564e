#pragma once
// The front end vyndar10: start-up checks, the title menu, the mission
// set-up with the sector generation and the hand-off to the simulator, and
// the instruction and hall-of-fame screens. One FrontEnd lives for the
// whole run; its member functions are the front end's routines, defined by
// subject in start_up.cpp, main_menu.cpp, mission_menus.cpp,
// mission_setup.cpp, sector_placement.cpp, launch_simulator.cpp,
// info_screens.cpp and league_screen.cpp.

#include <cstdint>
#include <string>

#include "door/door.h"
#include "game/handoff_file.h"
#include "game/random.h"

namespace vyndar {

struct FrontEndState {
  // The caller's colour setting from the drop file, put back before the
  // session ends so that the drop file is written back with it.
  int16_t savedColourMode = 0;

  int16_t rankIndex = 0;      // 1..6: Cadet .. Admiral; 0 for no valid answer
  int16_t missionNumber = 0;  // 1..5 as chosen
  int16_t heavyEnemyCount = 0;
  int16_t lightEnemyCount = 0;
  int16_t obstacleCount = 0;
  int16_t objectiveX = 0;
  int16_t objectiveY = 0;
  std::string briefingFile;

  // The sector and the mission settings the simulator is handed; the ship
  // name is first the typed name, then "U.S.S. " followed by it.
  HandOff handOff;
};

class FrontEnd {
 public:
  FrontEnd(Door& door, Random& random);

  FrontEndState state;

  // Start-up: identity, DoorInit, DetectTerminal, the terminal checks, the
  // intro, then the title menu. Never returns: the run ends in DoorExit or
  // in the start of the simulator.
  [[noreturn]] void StartUp();
  // The refusal of a terminal without ANSI and the colour question.
  void CheckTerminal();

  // The title menu.
  void TitleScreen();
  [[noreturn]] void MainMenu();
  [[noreturn]] void QuitToBbs();
  [[noreturn]] void TimeIsOut();

  // The mission set-up, from the rank to the start of the simulator; it
  // returns when the caller goes back to the title screen instead.
  void SetUpMission();
  // Its steps, in the order it takes them. ChooseRank and ChooseMission
  // tell whether the caller chose one.
  bool ChooseRank();
  void NameShip();
  void ApplyRank();
  bool ChooseMission();
  void ApplyMission();
  void PlaceEnemiesAndObstacles();
  void FinishSector();
  void TitlesAndPictures();
  [[noreturn]] void LaunchSimulator();

  // The screens shown from files.
  void ShowInstructions();
  void ShowHighScores();
  // After the board's own hall of fame, the league's top ten.
  void ShowLeagueTopTen();

 private:
  // The single-key read of every menu: the answer in upper case, "" for
  // ENTER alone, INPUT_TIMED_OUT after 180 seconds without a key. A menu
  // waits again after its time-out, which is no key: the keyboard time-out
  // counts from the caller's last key, so a caller who walked away is sent
  // back.
  std::string ReadMenuKey();
  // A horizontal line of character 205 without end pieces, on black.
  void DrawDoubleLine(int row, int col, int length, int fg);
  // A whole number from 0 to n - 1.
  int RandomBelow(int n);
  void PlaceRandomly(int count, int16_t code, int left, int xRange, int top, int yRange);

  Door& door_;
  Random& random_;
};

}  // namespace vyndar
