// vyndar2, the simulator: started by the front end in its place, it plays
// the one mission of the hand-off file and then starts the front end again.

#include "door/program_main.h"
#include "game/game_files.h"
#include "game/handoff_file.h"
#include "game/identity.h"
#include "sim/simulator.h"

namespace {

// A raw string literal: the line breaks and leading blanks are part of the text, so its lines must
// not be re-indented to match the code around them.
constexpr const char* USAGE =
    R"(Usage: vyndar2 CONFIG [WORD ...]      as vyndar10 starts it
       vyndar2 CONFIG --check         what a session would find; starts nothing
       vyndar2 --help | --version

vyndar2 is the simulator of Vyndar Dralhune. vyndar10, the front end the BBS
starts, starts vyndar2 in its own place with the same command line to play
the mission it has written to the hand-off file; at the mission's end
vyndar2 starts vyndar10 again. Started any other way it refuses to run.
CONFIG and the words after it are those of vyndar10 (vyndar10 --help).
)";

// The first name follows its shared constant; the second is spelled out here, so renaming that
// variable elsewhere does not change this entry.
const vyndar::EnvironmentVariable ENVIRONMENT[] = {
    {vyndar::HANDOFF_VARIABLE, "the hand-off file vyndar10 wrote (else NODE<node>.map)"},
    {"VYNDAR_SEED", "a number that fixes the game's chance, to replay a sector"},
};

}  // namespace

int main(int argc, char** argv) {
  // Designated initialisers must keep the order in which ProgramAbout declares its fields, or this
  // does not compile.
  const vyndar::ProgramAbout about{.name = "vyndar2",
                                   .title = vyndar::GAME_TITLE,
                                   .version = vyndar::GAME_VERSION,
                                   .usage = USAGE,
                                   .environment = ENVIRONMENT,
                                   .gameFiles = vyndar::GameFilesWritten};
  // The simulator borrows the door for one session. A mission's end leaves through here as a
  // thrown StartOtherProgram, so code added after StartSimulator would not run then.
  return vyndar::DoorProgramMain(argc, argv, about, [](vyndar::Door& door) {
    vyndar::SetGameIdentity(door.session);
    door.DoorInit();
    door.DetectTerminal();
    vyndar::Simulator simulator(door);
    simulator.StartSimulator();
  });
}
