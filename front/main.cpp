// vyndar10, the front end: the program the BBS starts for a caller.

#include <iostream>

#include "door/program_main.h"
#include "front/front_end.h"
#include "front/league_import_command.h"
#include "game/game_files.h"
#include "game/identity.h"
#include "game/random.h"
#include "platform/linux/real_clock.h"

namespace {

// The raw string keeps its line breaks and indents as the printed layout. It ends in a line break,
// so the one UsageText adds next makes a blank line before the tables. The words and options are
// listed there, not here.
constexpr const char* USAGE =
    R"(Usage: vyndar10 CONFIG [WORD ...]     a caller's session, as the BBS starts it
       vyndar10 CONFIG --check        what a session would find; starts nothing
       vyndar10 LOCAL                 the sysop alone on this terminal
       vyndar10 [CONFIG] --league-import
                                      take in the league records the mailer
                                      received (league.cfg); starts nothing
       vyndar10 --help | --version

Vyndar Dralhune, a starship-combat training simulator played as a BBS door.
vyndar10 is the front end the BBS starts for a caller; for a mission it
starts vyndar2 in its place, which starts vyndar10 again at the end. Run it
with the game directory as the current directory: both programs keep their
files there.

Command lines:
  vyndar10 /bbs/doors/vyndar/vyndar.cfg /FD
      the caller on standard input and output (hosts on telnet or SSH)
  vyndar10 /bbs/doors/vyndar/vyndar.cfg
      a caller on serial port N of the drop file: /dev/ttyS<N-1>
  vyndar10 /bbs/doors/vyndar/node1.cfg
      with a DOOR32.SYS, which tells the line itself
  vyndar10 /bbs/doors/vyndar/node1.cfg --check
      run this first: what a session on that command line would find
  vyndar10 LOCAL
      the sysop alone, no configuration or drop file

CONFIG, one for each node: line 1 the path of the drop file the BBS writes
(DOOR.SYS, DOOR32.SYS, CALLINFO.BBS, DORINFOx.DEF, SFDOORS.DAT, USERINFO.DAT,
TRIBBS.SYS, GTUSER.BBS, PCBOARD.SYS or USERS.SYS), line 2 the BBS's name,
lines 3 and 4 the sysop's first and last name.
)";

// UsageText lists these after the variables common to the door programs.
const vyndar::EnvironmentVariable ENVIRONMENT[] = {
    {"VYNDAR_SEED", "a number that fixes the game's chance, to replay a sector"},
};

}  // namespace

int main(int argc, char** argv) {
  // This comes before DoorProgramMain, so an import needs no Door. The word counts at any place on
  // the line and wins over the others: with both --help and --league-import the import runs.
  if (vyndar::AsksForLeagueImport(argc, argv)) {
    vyndar::RealClock clock;
    return vyndar::RunLeagueImportCommand(clock, std::cout, std::cerr);
  }
  const vyndar::ProgramAbout about{.name = "vyndar10",
                                   .title = vyndar::GAME_TITLE,
                                   .version = vyndar::GAME_VERSION,
                                   .usage = USAGE,
                                   .environment = ENVIRONMENT,
                                   .gameFiles = vyndar::GameFilesWritten};
  return vyndar::DoorProgramMain(argc, argv, about, [](vyndar::Door& door) {
    // The seed is taken once for each run of the program, and all draws of the set-up come from
    // this one generator. It must be declared before frontEnd, which holds a reference to it and
    // has to be destroyed first.
    vyndar::Random random(vyndar::SeedFromEnvironment(door.PlatformSystem(), door.PlatformClock()));
    vyndar::FrontEnd frontEnd(door, random);
    // StartUp does not return, so nothing placed after it would run. When a mission starts,
    // LaunchSimulator throws StartOtherProgram, which passes through here and destroys frontEnd
    // and random on its way; catching it here would stop the hand-off.
    frontEnd.StartUp();
  });
}
