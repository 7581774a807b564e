#pragma once
// The simulator vyndar2: one object that owns the game state, the door and
// the program's chance, and whose member functions are the routines of the
// game. They are defined by subsystem over several files:
//   startup.cpp          start-up and the hand-off file
//   command_loop.cpp     the turn cycle and the command table
//   help.cpp             the help pages
//   display_*.cpp        the bridge screen; bridge_helpers.cpp its helpers
//   navigation.cpp       warp, impulse and collisions
//   long_range.cpp       the long-range view and laying in a course
//   weapons.cpp          arming, lock, phasers and torpedoes
//   shields.cpp          the shields and their outline
//   enemy.cpp            enemy movement and fire
//   ship_damage.cpp      what a hit or a collision costs the ship
//   repair.cpp           damage control
//   communications.cpp   hailing and the mission's own action
//   mission_end.cpp      the four endings and the return to the front end
//   score_file.cpp       the score table and the hall of fame

#include <optional>
#include <string>
#include <string_view>

#include "door/door.h"
#include "game/random.h"
#include "game/score_entry.h"
#include "sim/bridge_layout.h"
#include "sim/sim_state.h"

namespace vyndar {

// What a cell holds for a ship about to step into it.
enum class CellCheck { Free, Occupied, Outside };

// Where the keyboard time-out of the bridge's key wait counts from: the
// start of the wait, or the caller's last key, for a wait whose own
// time-out only leads to the same wait again (InputOptions::idleFromLastKey).
enum class IdleFrom { ThisWait, LastKey };

struct ScannerMark {
  std::string symbol;
  int colour = 0;
};

class Simulator {
 public:
  explicit Simulator(Door& door) : door(door) {}

  Door& door;
  SimState state;
  Random random;
  // Whether the error log has heard that MCOM.dat holds fewer replies.
  bool repliesProblemLogged = false;

  // ---- Start-up ----
  // The whole start-up after DoorInit and DetectTerminal; ends in the
  // command loop, so it never returns.
  [[noreturn]] void StartSimulator();
  void LoadHandOff();
  void ScanSector();
  void InitShip();
  [[noreturn]] void RefuseToRun();

  // ---- Turn cycle ----
  [[noreturn]] void CommandLoop();
  // One pass of the command loop: redraws, reports, one command and, unless
  // it was R or ?, the world's move.
  void PlayTurn();
  void ReadCommand();
  void ShowHelp();

  // ---- The bridge screen ----
  void RedrawScreen();
  void DrawFrame();
  void DrawShortRange();
  void DrawViewscreen();
  void ClearViewscreen();
  void DrawSystemsPanel();
  void DrawMenu();
  void UpdateAlert();
  void StepScanner();
  void ShowMessage(std::string& text);
  void DrawShipPicture();
  void DrawDamageMarks();
  void RedrawShipStatus();
  void RestoreCentre();
  // Draws the shield outline in the current shieldColour, without choosing
  // the colour (ShowShieldOutline chooses it, then calls this).
  void DrawShieldOutline();
  // Score and minutes left on row 22.
  void DrawStatusNumbers();

  // ---- Helpers of every bridge routine ----
  // Display of plain text at (row, col) in fg on bg; text with more than
  // that (markup, blinking) goes to Display with its options.
  void DisplayAt(int row, int col, std::string_view text, int fg, int bg);
  // The bridge's key wait: no prompt, no echo, ends at the first key;
  // Enter gives "", a time-out INPUT_TIMED_OUT. Returns the door's inputResult.
  const std::string& WaitForKey(int timeoutSecs, IdleFrom idleFrom = IdleFrom::ThisWait);
  // FlushInput for the caller's line and the local keyboard.
  void FlushBothKeyboards();
  // The rounded distance from the ship to enemy i.
  int DistanceToEnemy(int i) const;
  // The scanners' symbol and colour (on black) for a cell code; nothing for
  // a code that is not drawn (an empty cell).
  std::optional<ScannerMark> ScannerSymbol(int code) const;
  // The sector's cells around the ship in a scan window, over what the
  // window shows already; the home line shows as a dotted row under them.
  void DrawSectorWindow(const SectorWindow& window);

  // ---- Navigation and sensors ----
  // Outside: beyond the inner area x, y = 1..60.
  CellCheck CheckCell(int x, int y);
  // Sets dir to the keypad direction of the next step from (fromX, fromY)
  // towards (toX, toY); leaves it unchanged when the cells are equal.
  void HeadingTo(int fromX, int fromY, int toX, int toY, int& dir);
  void MoveShip(int dir);
  void Collision();
  void ToggleWarp();
  void WarpStep();
  void ImpulseCommand();
  void LayInCourse();
  void LongRangeScan();
  void DrawLongRange();

  // ---- Weapons and shields ----
  void ToggleWeapons();
  void LockTarget();
  void FirePhasers();
  void FireTorpedo();
  void ToggleShields();
  void DestroyTarget();
  void RechargePhasers();
  void ShowShieldOutline();

  // ---- Enemy action, damage and repair ----
  void EnemyAction();
  void AbsorbOrDamage();
  // Puts one working system out of action and returns its number, or
  // destroys the ship with the seventh damage.
  int ApplyShipDamage();
  void RepairCommand();
  void RepairTick();

  // ---- Communications and the mission's action ----
  void HailEnemy();
  void MissionAction();

  // ---- Mission end and scoring ----
  void CheckMissionComplete();
  [[noreturn]] void CompleteMission();
  [[noreturn]] void ShipDestroyed();
  [[noreturn]] void AbandonShip();
  [[noreturn]] void MissionTimeOut();
  [[noreturn]] void ReturnToFrontEnd();
  // done is MISSION_COMPLETED for a completed mission. With
  // ScoreLockWait::None (a call that is ending) the lock is not waited for;
  // the result is kept.
  void RecordScore(const std::string& rankName, const std::string& shipName, int score, int done,
                   ScoreLockWait wait = ScoreLockWait::WithChecks);
  // The mission's result, with its score so far, recorded once: at its
  // end, or (done 0, the lock not waited for) when the call ends during
  // the mission.
  void RecordResult(int done, ScoreLockWait wait = ScoreLockWait::WithChecks);

 private:
  // Parts of the bridge drawn both by DrawFrame and by RestoreCentre.
  void DrawViewscreenBox();
  void DrawShipStatusBox();
  void DrawScannerDashes();
  void DrawMessageLine();
};

}  // namespace vyndar
