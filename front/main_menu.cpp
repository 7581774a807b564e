// The title screen and its menu: start a mission, read the instructions or
// the hall of fame, redraw, or quit to the BBS.

#include "front/front_end.h"
#include "game/identity.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr int MENU_TIMEOUT_SECONDS = 180;

}  // namespace

std::string FrontEnd::ReadMenuKey() {
  // Input that was waiting is flushed first, so that a key pressed on the screen before does not
  // choose from this menu.
  door_.FlushInput(FLUSH_BOTH);
  const std::string answer = door_.GetInput({.maxLen = 1,
                                             .timeoutSecs = MENU_TIMEOUT_SECONDS,
                                             .autoEnter = true,
                                             .prompt = "",
                                             .row = 1,
                                             .col = 1,
                                             .echo = false,
                                             .idleFromLastKey = true});
  // Because of this the menus need to compare with capitals only.
  return UpperCase(answer);
}

void FrontEnd::DrawDoubleLine(int row, int col, int length, int fg) {
  door_.DrawLines(row, col, length, LineDirection::Horizontal, LineEnds::None, LineStyle::Double,
                  fg, 0);
}

void FrontEnd::TitleScreen() {
  door_.ClearScreen(0);
  door_.Display("V Y N D A R    D R A L H U N E", {.fg = 9, .row = 2, .col = 20});
  door_.Display(std::string("Version ") + GAME_VERSION, {.fg = 9, .row = 3, .col = 36});
  DrawDoubleLine(4, 20, 43, 15);
  // These lines only show the keys. MainMenu tests each letter itself, so a new entry needs a
  // branch there too.
  const std::string entries[] = {"^[S]^  Start simulator", "^[I]^  Instructions",
                                 "^[H]^  High Scores", "^[R]^  Redraw Screen",
                                 "^[Q]^  Quit to " + door_.session.bbsName};
  int row = 8;
  for (const std::string& entry : entries) {
    door_.Display(entry, {.fg = 14, .row = row++, .col = 30, .markup = true});
  }
}

// The loop does not draw the title before its first read, so the title has to be on the screen
// already.
void FrontEnd::MainMenu() {
  for (;;) {
    const std::string answer = ReadMenuKey();
    if (answer == "Q") QuitToBbs();
    if (answer == "I") {
      door_.ClearScreen(0);
      ShowInstructions();
      TitleScreen();
    } else if (answer == "S") {
      // This comes back only when the caller backs out at the rank or the mission; otherwise
      // LaunchSimulator leaves by an exception and the loop is over.
      SetUpMission();
      TitleScreen();
    } else if (answer == "R" || answer.empty()) {
      TitleScreen();
    } else {
      // H and unknown keys go on to the time check below, while S, I, R and Enter skip it.
      if (answer == "H") {
        door_.ClearScreen(0);
        ShowHighScores();
      }
      // The time left is looked at only when nothing else was chosen.
      if (door_.session.minutesLeft == 0) TimeIsOut();
    }
  }
}

void FrontEnd::QuitToBbs() {
  door_.ClearScreen(0);
  ShowHighScores();
  // The setting goes back only after the last screen, which is still shown in the session's own
  // colour mode, and before DoorExit, which does not return.
  door_.session.colourMode = state.savedColourMode;
  door_.DoorExit(CallEnd::Farewell);
}

void FrontEnd::TimeIsOut() {
  door_.Display("Time is Out!", {.fg = 14, .row = 11, .col = 63});
  // Leaving through QuitToBbs puts the saved colour mode back on this way out too.
  QuitToBbs();
}

}  // namespace vyndar
