// DoorInit: who is calling, how, on which node and for how long, from the
// command line, the configuration file, the environment and the drop file;
// then the sysop's status line and the line to the caller.

#include "door/caller_line.h"
#include "door/command_line.h"
#include "door/config_file.h"
#include "door/door.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "door/visit.h"
#include "platform/fixed_width.h"
#include "platform/outcome.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

constexpr int LOCATION_LINE = 11;

// Whether the drop file tells the caller's node. DORINFOx.DEF tells it by
// its name, but hosts write DORINFO1.DEF for every node; CALLINFO.BBS only
// in its longer form.
bool DropFileNamesNode(const DoorSession& session) {
  if (session.nodeNumber < 1) return false;
  switch (session.dropFileKind) {
    case KIND_DORINFO: return false;
    case KIND_CALLINFO: return !session.kept.Stripped(35).empty();
    default: return true;
  }
}

}  // namespace

void Door::DoorInit() {
  TakeSessionFiles();
  StatusLine();
  session.cursorRow = static_cast<int16_t>(console_.Screen().CursorRow());
  session.cursorCol = static_cast<int16_t>(console_.Screen().CursorCol());
  session.callerLineName = "none (local)";
  if (session.localOnly != 1) OpenCallerLine();
  LogSessionStart();
  if (!session.badNodeWord.empty()) {
    AppendSessionLog("the command line's " + session.badNodeWord +
                     " names no node number (1 to 9999); it is left out");
  }
  if (line_.IsOpen()) OfferConsoleToMonitor();
}

// Two sessions that call themselves the same node (drop files that name no
// node) cannot share its monitor socket: the one that came second goes
// without, and the sysop is told how to tell them apart.
void Door::OfferConsoleToMonitor() {
  if (console_.OfferToMonitor(session.nodeNumber) != MonitorOffer::NodeTaken) return;
  AppendSessionLog("no monitor: another running session serves node " +
                   std::to_string(session.nodeNumber) +
                   "'s monitor socket (give each node its number with /NODE=n)");
}

void Door::TakeSessionFiles() {
  if (system_.OsMajorVersion() < 3) {
    console_.Beep();
    console_.Screen().Clear();
    console_.Write("\r\nThis program requires the use of DOS 3.x and above!!\r\n");
    console_.Beep();
    Pause(3);
    DoorExit(CallEnd::Silent);
  }

  const LocalTime now = clock_.Now();
  session.timeAdjust = 0;
  session.doorStartMinute = static_cast<int16_t>(now.hour * 60 + now.minute);
  session.doorStartMonotonicMs = clock_.MonotonicMilliseconds();
  session.lastKeyTime = MonotonicSeconds();
  session.cursorRow = 1;
  session.cursorCol = 1;

  const CommandLine commandLine = ParseArguments(system_.Arguments(), system_.Environment("IRQ"));
  session.commandLine = commandLine.options;
  session.configPath = commandLine.configPath;
  session.irqNumber = commandLine.irqNumber;
  session.fossilMode = commandLine.fossilMode;
  session.screenChanges = commandLine.screenChanges;
  session.callerCharset = commandLine.charset;
  session.badNodeWord = commandLine.badNodeWord;

  if (commandLine.local) {
    SetLocalValues();
  } else {
    if (session.configPath.empty()) RefuseMissingConfiguration();
    TakeConfiguration();
    GetSys();
    if (session.firstName.empty()) {
      if (const auto blank = session.callerName.find(' '); blank != std::string::npos) {
        session.firstName = session.callerName.substr(0, blank);
      }
    }
  }
  if (commandLine.nodeNumber > 0 && (commandLine.local || !DropFileNamesNode(session))) {
    session.nodeNumber = commandLine.nodeNumber;
  }
  TakeVisitFromEnvironment();
  dropFileTaken_ = true;
  session.localOnly = session.baudText == "LOCAL" ? 1 : 0;
  // A drop file that calls the caller local opens no line: whoever is at
  // the door's own terminal is that caller, not necessarily the sysop.
  const bool sysopAtKeyboard =
      commandLine.local || commandLine.sysopAtConsole || session.localOnly != 1;
  session.sysopAtKeyboard = sysopAtKeyboard ? 1 : 0;
}

void Door::NoteStartUpFailure(std::string reason) {
  session.failureReason = std::move(reason);
  if (session.checkOnly) throw StartUpRefused{session.failureReason};
}

// A program started in place of the other one goes on with its visit.
void Door::TakeVisitFromEnvironment() {
  visitGoesOn_ = TakeVisit(system_.Environment(VISIT_VARIABLE), system_.ProcessId(),
                           clock_.MonotonicMilliseconds(), session);
}

// The sysop playing alone on the local console.
void Door::SetLocalValues() {
  const LocalTime now = clock_.Now();
  session.callerName = "SysOp";
  session.firstName = "SysOp";
  session.minutesAllowed = 999;
  session.timesOn = 1;
  session.bbsName = "Local";
  session.comPort = 1;
  session.isSysop = 1;
  session.localOnly = 1;
  session.nodeNumber = 1;
  session.localDisplay = -1;
  SetLogonTimeNow(session, now);
  std::string date = TextMmDdYy(now);
  std::erase(date, '-');
  session.lastCallDate = date;
  session.baudText = "LOCAL";
  session.lockedBaudText = "LOCAL";
  session.ansiMode = -1;
  session.colourMode = -1;
}

void Door::RefuseMissingConfiguration() {
  NoteStartUpFailure("no configuration file is named on the command line (--help shows how)");
  console_.Screen().Clear();
  console_.Beep();
  BigText("ERROR!", "#", 8, 20, MakeAttribute(15, 4, true));
  console_.Screen().Put(20, 20, "No Configuration file has been specified!", MakeAttribute(7, 0));
  console_.Present();
  Pause(3);
  throw SessionEnded{0};
}

void Door::TakeConfiguration() {
  const Configuration configuration = ReadConfiguration(
      session.configPath, [this](const std::string& name) { return system_.Environment(name); });
  session.dropFilePath = configuration.dropFilePath;
  session.bbsName = configuration.bbsName;
  session.sysopFirstName = configuration.sysopFirstName;
  session.sysopLastName = configuration.sysopLastName;
  session.sysopName = session.sysopFirstName + " " + session.sysopLastName;

  // GTUSER.BBS names neither port nor node: the configuration does.
  if (EndsWith(UpperCase(session.dropFilePath), "GTUSER.BBS")) {
    session.comPortText = configuration.portLine.value_or("");
    const int16_t port = RoundToInt16(LeadingValue(session.comPortText));
    const int16_t node = RoundToInt16(LeadingValue(configuration.nodeLine.value_or("")));
    session.comPort = port > 0 ? port : int16_t{1};
    session.nodeNumber = node > 0 ? node : int16_t{1};
  }
}

void Door::OpenCallerLine() {
  LineOptions options = CallerLineOptions(session);
  bool opened = line_.Open(options);
  if (!opened && options.socketHandle >= 0) {
    // The handle is no connected socket: the host runs the door on its
    // standard input/output.
    options = WithoutSocket(options);
    opened = line_.Open(options);
  }
  session.callerLineName = LineName(options);
  if (opened) {
    line_.SetCarrierWatch(true);
    LimitWrites();
    return;
  }
  if (!options.fossil) {
    throw RuntimeFailure(
        ERR_DEVICE_UNAVAILABLE, LOCATION_LINE,
        "the line of port " + std::to_string(session.comPort) + " cannot be opened");
  }
  NoteStartUpFailure(
      "no caller's line: standard input or output is not open, and the caller is to be on them");
  ClearScreen(0);
  Display("Fossil driver not initialized!",
          {.fg = 12, .bg = 0, .blink = true, .row = 10, .col = 1, .newLine = true, .centre = true});
  Pause(5);
  DoorExit(CallEnd::Farewell, "no line: Fossil driver not initialized");
}

}  // namespace vyndar
