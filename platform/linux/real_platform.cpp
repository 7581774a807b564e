/*
 * Decides whether standard input and output belong to the sysop and builds the platform on that
 * answer: it picks the kind of console and also tells `system` whether a shell may run, so the two
 * agree.
 */
#include "platform/linux/real_platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/linux/monitor_console.h"
#include "platform/linux/terminal_console.h"

namespace vyndar {

namespace {

// Whether the device VYNDAR_LINE names is the terminal on `fd`.
bool LineDeviceIs(int fd) {
  const char* device = std::getenv("VYNDAR_LINE");
  struct stat line {};
  struct stat terminal {};
  if (device == nullptr || stat(device, &line) != 0 || fstat(fd, &terminal) != 0) return false;
  // Device numbers are compared rather than paths, so VYNDAR_LINE still matches when it names the
  // terminal through a symbolic link or another node.
  return S_ISCHR(line.st_mode) && S_ISCHR(terminal.st_mode) && line.st_rdev == terminal.st_rdev;
}

std::unique_ptr<Console> SysopConsole(bool sysopTerminal) {
  if (sysopTerminal) return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
  return std::make_unique<MonitorConsole>();
}

}  // namespace

bool HasSysopTerminal(bool callerOnStandardIo) {
  return !callerOnStandardIo && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
         !LineDeviceIs(STDIN_FILENO);
}

RealPlatform::RealPlatform(int argc, char** argv, bool callerOnStandardIo)
    : console(SysopConsole(HasSysopTerminal(callerOnStandardIo))), system(argc, argv) {
  system.SetShellTerminal(HasSysopTerminal(callerOnStandardIo));
}

}  // namespace vyndar
