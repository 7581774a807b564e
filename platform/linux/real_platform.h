#pragma once
// Everything main needs to build a Door on Linux: the caller's line, the
// sysop's console, the clock and the operating system.
//
//   RealPlatform platform(argc, argv, callerOnStandardIo);  // door/caller_line.h
//   Door door(platform.line, *platform.console, platform.clock, platform.system);
//
// Destroying it puts every terminal back the way it was; main does so
// before it exits or starts the other program (StartInPlace).

#include <memory>

#include "platform/console.h"
#include "platform/linux/real_clock.h"
#include "platform/linux/real_line.h"
#include "platform/linux/real_system.h"

namespace vyndar {

// Whether standard input and output are the sysop's terminal, as
// RealPlatform judges it.
bool HasSysopTerminal(bool callerOnStandardIo);

struct RealPlatform {
  // With the caller on standard input/output (FOSSIL mode) there is no
  // sysop terminal. Otherwise a terminal on standard input and output is
  // the sysop's console, unless VYNDAR_LINE names that same terminal as
  // the caller's line. Without a sysop terminal the console is offered to
  // the sysop's monitor program (MonitorConsole), and there is no local
  // terminal to run the sysop's shell on.
  RealPlatform(int argc, char** argv, bool callerOnStandardIo);

  RealLine line;
  std::unique_ptr<Console> console;
  RealClock clock;
  RealSystem system;
};

}  // namespace vyndar
