#include "door/program_main.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "door/caller_line.h"
#include "platform/linux/connected_socket.h"
#include "platform/linux/real_platform.h"
#include "platform/linux/replace_program.h"
#include "platform/outcome.h"

namespace vyndar {
namespace {

// The error code for a failure of the language's own library that no
// routine turned into a RuntimeFailure.
int ErrorCodeOf(const std::exception& failure) {
  if (dynamic_cast<const std::out_of_range*>(&failure) != nullptr) return ERR_SUBSCRIPT;
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return ERR_OUT_OF_MEMORY;
  return ERR_ILLEGAL_FUNCTION_CALL;
}

// Hands the terminals back as they were, then becomes the other program.
// Should that fail, the terminal is taken again for the error trap.
void StartInPlace(Door& door, RealPlatform& platform, const StartOtherProgram& start) {
  door.LogSessionEnd("hand-off to " + start.program);
  platform.line.Close();  // sends what is still pending, puts standard input back
  platform.console->ReleaseTerminal();
  platform.console->HandOnToNextProgram();
  for (const auto& [name, value] : start.environment) setenv(name.c_str(), value.c_str(), 1);
  try {
    ReplaceProgram(start.program, start.arguments);
  } catch (const RuntimeFailure& failure) {
    platform.console->ReclaimTerminal();
    door.ErrorTrap(failure.code(), failure.location());
  }
}

// Runs the body; a failure it does not handle goes to the error trap, which
// ends the run with AbortedByError.
void RunBody(Door& door, RealPlatform& platform, const std::function<void(Door&)>& body) {
  try {
    body(door);
  } catch (const RuntimeFailure& failure) {
    door.ErrorTrap(failure.code(), failure.location());
  } catch (const StartOtherProgram& start) {
    StartInPlace(door, platform, start);
  } catch (const std::exception& failure) {
    door.ErrorTrap(ErrorCodeOf(failure), 0);
  }
}

// The program's own file name, for the session log.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return {};
  return std::filesystem::path(argv[0]).filename().string();
}

}  // namespace

int RunDoorProgram(int argc, char** argv, const std::function<void(Door&)>& body) {
  // Destroying the platform on the way out puts the terminals back.
  RealSystem system(argc, argv);
  RealPlatform platform(argc, argv, CallerOnStandardIo(system, IsConnectedStreamSocket));
  Door door(platform.line, *platform.console, platform.clock, platform.system);
  door.session.programName = ProgramName(argc, argv);
  try {
    RunBody(door, platform, body);
    return 0;
  } catch (const SessionEnded& ended) {
    return ended.exitCode;
  } catch (const AbortedByError&) {
    return EXIT_AFTER_ERROR;
  } catch (...) {
    // A failure inside the error trap itself: the run ends either way.
    return EXIT_AFTER_ERROR;
  }
}

}  // namespace vyndar
