#include "door/program_main.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "door/caller_line.h"
#include "door/command_line.h"
#include "door/failure_report.h"
#include "door/session_check.h"
#include "door/usage.h"
#include "door/visit.h"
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

// The failure's own words become the reason main reports, unless a
// refusal has already given one.
void KeepReason(Door& door, const std::exception& failure) {
  if (door.session.failureReason.empty()) door.session.failureReason = failure.what();
}

// Hands the terminals back as they were, then becomes the other program,
// which goes on with the session (door/visit.h) and logs its own start.
// Should that fail, the terminal is taken again for the error trap.
void StartInPlace(Door& door, RealPlatform& platform, const StartOtherProgram& start) {
  auto environment = door.HandOverCallerScreen();
  platform.line.Close();  // sends what is still pending, puts standard input back
  platform.console->ReleaseTerminal();
  platform.console->HandOnToNextProgram();
  environment.insert(environment.end(), start.environment.begin(), start.environment.end());
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  const std::string visit = VisitText(door.session, door.PlatformSystem().ProcessId());
  setenv(VISIT_VARIABLE, visit.c_str(), 1);
  try {
    ReplaceProgram(start.program, start.arguments);
  } catch (const RuntimeFailure& failure) {
    platform.console->ReclaimTerminal();
    KeepReason(door, failure);
    door.ErrorTrap(failure.code(), failure.location(), failure.text());
  }
}

// Runs the body; a failure it does not handle goes to the error trap, which
// ends the run with AbortedByError.
void RunBody(Door& door, RealPlatform& platform, const std::function<void(Door&)>& body) {
  try {
    body(door);
  } catch (const RuntimeFailure& failure) {
    KeepReason(door, failure);
    door.ErrorTrap(failure.code(), failure.location(), failure.text());
  } catch (const StartOtherProgram& start) {
    StartInPlace(door, platform, start);
  } catch (const std::exception& failure) {
    KeepReason(door, failure);
    door.ErrorTrap(ErrorCodeOf(failure), 0);
  }
}

// The program's own file name, for the session log and standard error.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return {};
  return std::filesystem::path(argv[0]).filename().string();
}

struct Ending {
  int exitCode = 0;
  std::optional<AbortedByError> error{};
};

Ending RunToTheEnd(Door& door, RealPlatform& platform, const std::function<void(Door&)>& body) {
  try {
    RunBody(door, platform, body);
    return {};
  } catch (const SessionEnded& ended) {
    return {ended.exitCode};
  } catch (const AbortedByError& error) {
    return {EXIT_AFTER_ERROR, error};
  } catch (...) {
    // A failure inside the error trap itself: the run ends either way.
    return {EXIT_AFTER_ERROR};
  }
}

// What standard error says of a run that could not go on; empty for one
// that ended as sessions end.
std::string FailureReason(const DoorSession& session, const Ending& ending) {
  std::string reason = session.failureReason;
  if (ending.error) {
    if (reason.empty()) reason = "a failure the program does not handle";
    reason += " (error " + std::to_string(ending.error->code) + " at " +
              std::to_string(ending.error->location) + ", logged in VOZIZO.ERR)";
  }
  return reason;
}

int RefuseUnknownOption(int argc, char** argv, const std::string& word) {
  RealSystem system(argc, argv);
  const bool onStandardIo = CallerOnStandardIo(system, IsConnectedStreamSocket);
  const std::string program = ProgramName(argc, argv);
  ReportFailure(program, "unknown option " + word + " (" + program + " --help lists the options)",
                {.standardIo = true}, HasSysopTerminal(onStandardIo));
  return EXIT_AFTER_ERROR;
}

}  // namespace

int DoorProgramMain(int argc, char** argv, const ProgramAbout& about,
                    const std::function<void(Door&)>& body) {
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  const ProgramOptions options = ReadProgramOptions(arguments);
  switch (options.request) {
    case ProgramRequest::Help: std::cout << UsageText(about) << std::flush; return 0;
    case ProgramRequest::Version: std::cout << VersionText(about) << std::flush; return 0;
    case ProgramRequest::UnknownOption: return RefuseUnknownOption(argc, argv, options.unknownWord);
    case ProgramRequest::Check: return CheckSession(options.arguments, about, std::cout);
    case ProgramRequest::Session: break;
  }
  return RunDoorProgram(argc, argv, body);
}

int RunDoorProgram(int argc, char** argv, const std::function<void(Door&)>& body) {
  Ending ending;
  std::string reason;
  CallerLineGuess callerLine;
  bool sysopTerminal = false;
  {
    // Destroying the platform at the end of this block puts the terminals
    // back, before standard error says anything.
    RealSystem system(argc, argv);
    const bool onStandardIo = CallerOnStandardIo(system, IsConnectedStreamSocket);
    sysopTerminal = HasSysopTerminal(onStandardIo);
    RealPlatform platform(argc, argv, onStandardIo);
    Door door(platform.line, *platform.console, platform.clock, platform.system);
    door.session.programName = ProgramName(argc, argv);
    ending = RunToTheEnd(door, platform, body);
    reason = FailureReason(door.session, ending);
    callerLine = GuessCallerLine(door.session);
  }
  if (reason.empty()) return ending.exitCode;
  ReportFailure(ProgramName(argc, argv), reason, callerLine, sysopTerminal);
  // A refusal ends its session as any other; the host learns from the
  // exit code that the door did not run.
  return ending.exitCode == 0 ? EXIT_AFTER_ERROR : ending.exitCode;
}

}  // namespace vyndar
