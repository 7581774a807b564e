// The start of every run of the front end: the program's identity, the
// door session, the league records the mailer received, the checks that
// the caller's terminal can show ANSI colour, the intro screen, then the
// title menu.

#include "front/front_end.h"
#include "game/identity.h"
#include "game/league_import.h"
#include "game/score_entry.h"

namespace vyndar {

FrontEnd::FrontEnd(Door& door, Random& random) : door_(door), random_(random) {}

void FrontEnd::StartUp() {
  SetGameIdentity(door_.session);
  door_.DoorInit();
  // Results a mission end could only keep (the lock was busy) go in now.
  EnterKeptResults(door_);
  ImportLeagueRecordsIfDue(door_.PlatformClock().Now(), ReportToErrorLog(door_.PlatformClock()));
  door_.DetectTerminal();
  CheckTerminal();
  door_.ClearScreen(0);
  door_.ShowFile("vyndar10.dat", FilePause::StopKey, FileStop::OnStopKey);
  TitleScreen();
  MainMenu();
}

void FrontEnd::CheckTerminal() {
  DoorSession& session = door_.session;
  if (session.ansiMode == 0) {
    door_.ClearScreen(0);
    door_.Display("This Door requires ANSI.SYS compatibility!",
                  {.row = 1, .col = 1, .newLine = true});
    door_.Display("Returning you to " + session.bbsName, {.row = 2, .col = 1, .newLine = true});
    door_.Pause(3);
    door_.DoorExit(CallEnd::Farewell);
  }
  // A caller who took colour earlier in this visit is not asked again; the
  // drop file's own setting is still the one put back at the end.
  state.savedColourMode = session.callerChoseColour == 1 ? int16_t{0} : session.colourMode;
  if (session.colourMode == 0) {
    door_.Display("You will need to be in Color Mode to see this demo.",
                  {.beep = true, .row = 10, .newLine = true, .centre = true});
    door_.Display("Type Y to switch to Color or N to return to BBS [Y/n] > ",
                  {.row = 12, .centre = true});
    if (ReadMenuKey() == "N") door_.DoorExit(CallEnd::Farewell);
    session.colourMode = -1;
    session.callerChoseColour = 1;
  }
}

}  // namespace vyndar
