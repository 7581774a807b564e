/*
 * Runs a session's start-up reading against a headless console and turns the outcome into a
 * printed report and an exit code. CheckSession builds a Door, and ReadAsASession fills its
 * session and turns the exceptions it catches into a reason. The session's findings are printed
 * only after that reading succeeds. A refusal, from the reading or from the caller's line, travels
 * as an optional string, where no value means nothing stands in the way. The file checks run in
 * either case and change the wording, never the exit code.
 */
#include "door/session_check.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "door/caller_line.h"
#include "door/door.h"
#include "door/dropfile/readers.h"
#include "door/error_log.h"
#include "door/printable_text.h"
#include "door/session_log.h"
#include "platform/find_file_any_case.h"
#include "platform/linux/connected_socket.h"
#include "platform/linux/headless_console.h"
#include "platform/linux/real_clock.h"
#include "platform/linux/real_line.h"
#include "platform/linux/real_system.h"
#include "platform/outcome.h"

namespace vyndar {

namespace {

constexpr int EXIT_WOULD_NOT_START = 1;

// Pads the label to 18 columns so that the values line up. A label of 18 characters or more still
// gets one blank: one of 22 becomes 23 wide.
void Say(std::ostream& out, std::string_view what, const std::string& value) {
  std::string label(what);
  label.resize(std::max<std::size_t>(label.size() + 1, 18), ' ');
  out << label << PrintableText(value) << "\n";
}

// Reads as a session would; the reason when no session would start.
std::optional<std::string> ReadAsASession(Door& door) {
  try {
    door.TakeSessionFiles();
    door.StatusLine();  // works out the minutes left
    return std::nullopt;
  } catch (const StartUpRefused& refused) {
    return refused.reason;
  } catch (const RuntimeFailure& failure) {
    return std::string(failure.what()) + " (error " + std::to_string(failure.code()) + " at " +
           std::to_string(failure.location()) + ")";
  } catch (const SessionEnded&) {
    return "the drop file says there is no session to run: the door would end at once";
  }
}

// The overload with an error code does not throw; on failure the path is shown as it was given.
// Normalising works on the text alone: "../bbs/x" seen from /games/door becomes /games/bbs/x,
// without following links.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::string DropFileText(const DoorSession& session) {
  // When no file matches, the path the session holds is printed instead, so the line always names
  // a place to look.
  const auto found = FindFileAnyCase(session.dropFilePath);
  return std::string(DropFileKindName(session.dropFileKind)) + " at " +
         Absolute(found.value_or(session.dropFilePath));
}

// An empty result means no problem was found. The device is examined by name and never opened, and
// each errno is read straight after the call that set it. The type test has a text of its own
// because it sets no errno.
std::string DeviceProblem(const std::string& device) {
  struct stat status {};
  if (stat(device.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISCHR(status.st_mode)) return "not a terminal device";
  if (access(device.c_str(), R_OK | W_OK) != 0) return std::strerror(errno);
  return {};
}

// The caller's line as the session would open it; the reason when it
// could not be opened.
std::optional<std::string> SayCallerLine(std::ostream& out, const DoorSession& session) {
  // The local case must come first, since it returns before any line options are worked out.
  if (session.localOnly == 1) {
    Say(out, "Caller's line", "none: a local session, the sysop at this console");
    return std::nullopt;
  }
  const LineOptions options = CallerLineOptions(session);
  if (options.socketHandle >= 0) {
    std::string text = "socket descriptor " + std::to_string(options.socketHandle) +
                       ", as DOOR32.SYS says (comm type 2)";
    // A missing socket is only noted in the text, not returned as a refusal, so the check can
    // still end with 0.
    if (!IsConnectedStreamSocket(options.socketHandle)) {
      text +=
          "; no connected socket now, which the host hands over as it starts the door: "
          "without it, standard input and output";
    }
    Say(out, "Caller's line", text);
    return std::nullopt;
  }
  if (options.fossil) {
    Say(out, "Caller's line",
        session.fossilMode == 1 ? "standard input and output (/FD)"
                                : "standard input and output, as DOOR32.SYS says");
    return std::nullopt;
  }
  const std::string device = RealLine::DevicePath(options.comPort);
  if (device.empty()) return "no serial device for port " + std::to_string(options.comPort);
  // Printed before the device is examined, so the report names the device even when a refusal
  // follows.
  Say(out, "Caller's line",
      "serial device " + device + " (port " + std::to_string(options.comPort) + ")");
  if (const std::string problem = DeviceProblem(device); !problem.empty()) {
    return "the serial device " + device + " cannot be opened: " + problem;
  }
  return std::nullopt;
}

std::string UserName() {
  // getpwuid gives null for a user id without an account entry; the number then stands in for the
  // name.
  const passwd* user = getpwuid(geteuid());
  return user != nullptr ? user->pw_name : "uid " + std::to_string(geteuid());
}

// One line per file the programs write; false when one cannot be written.
bool SayGameFiles(std::ostream& out, const std::vector<std::string>& files) {
  // Making a new file in a directory takes both write and search permission on it, hence the two
  // flags.
  const bool directoryWritable = access(".", W_OK | X_OK) == 0;
  std::error_code error;
  const std::string directory = std::filesystem::current_path(error).string();
  Say(out, "Game directory",
      directory + (directoryWritable ? ", writable" : ", NOT writable") + " by " + UserName());
  // Starts from the directory's own result, so a directory that is not writable makes the answer
  // false even if every existing file can be written. A file not there yet therefore needs no
  // update of its own below.
  bool allWritable = directoryWritable;
  for (const std::string& name : files) {
    std::string state;
    if (access(name.c_str(), F_OK) == 0) {
      const bool writable = access(name.c_str(), W_OK) == 0;
      const std::string why = writable ? "" : std::strerror(errno);
      state = writable ? "can be written" : "CANNOT be written: " + why;
      allWritable = allWritable && writable;
    } else {
      state = directoryWritable ? "not there yet, made when first written"
                                : "CANNOT be made: the directory is not writable";
    }
    Say(out, "  " + name, state);
  }
  return allWritable;
}

}  // namespace

int CheckSession(std::span<const std::string> arguments, const ProgramAbout& about,
                 std::ostream& out) {
  // The program's name takes the place of argv[0], ahead of the arguments.
  std::vector<std::string> words{std::string(about.name)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken only once `words` is complete: adding to it later could move the
  // strings and leave them dangling.
  for (std::string& word : words) argv.push_back(word.data());
  // The closing null follows the convention of main and is not counted: two arguments give a count
  // of 3 and an array of 4 pointers.
  argv.push_back(nullptr);

  RealSystem system(static_cast<int>(words.size()), argv.data());
  RealLine line;  // never opened
  HeadlessConsole console;
  RealClock clock;
  Door door(line, console, clock, system);
  DoorSession& session = door.session;
  // Has to be set before ReadAsASession, which is where the start-up routines run.
  session.checkOnly = true;
  session.programName = about.name;

  std::optional<std::string> refusal = ReadAsASession(door);
  if (!refusal) {
    if (session.commandLine.find("LOCAL") != std::string::npos) {
      Say(out, "Session", "LOCAL: the sysop alone on this terminal, no configuration or drop file");
    } else {
      Say(out, "Configuration", Absolute(session.configPath));
      Say(out, "Drop file", DropFileText(session));
    }
    Say(out, "Caller", Door::NameCase(session.callerName));
    Say(out, "Minutes left", std::to_string(session.minutesLeft));
    Say(out, "Security level", std::to_string(session.securityLevel));
    Say(out, "Node", std::to_string(session.nodeNumber));
    // The reading has passed by now, but the line can still refuse; the ANSI finding is printed
    // all the same.
    refusal = SayCallerLine(out, session);
    Say(out, "ANSI",
        session.ansiMode != 0 ? "yes"
                              : "not in the drop file; the door asks the caller's terminal");
  }
  // A program may supply no list function; then only the two logs are checked.
  std::vector<std::string> files = about.gameFiles ? about.gameFiles() : std::vector<std::string>{};
  files.push_back(ERROR_LOG);
  files.push_back(SESSION_LOG_FILE);
  const bool writable = SayGameFiles(out, files);
  if (refusal) {
    out << "No session would start: " << PrintableText(*refusal) << "\n";
    return EXIT_WOULD_NOT_START;
  }
  out << "A session would start.";
  if (!writable) out << " The files above that cannot be written will fail it later.";
  out << "\n";
  return 0;
}

}  // namespace vyndar
