// The end of a run that hit a failure the programs do not handle: what the
// program asked to have done at the call's end, an error notice for the
// sysop on the local console (shown even with the local display off), one
// line in the error log VOZIZO.ERR with the failure's own text, the drop
// file written back where that can still be done, the session's one end
// line, and AbortedByError for main. Nothing goes to the caller.

#include <exception>

#include "door/door.h"
#include "door/error_log.h"
#include "door/printable_text.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

const char* ErrorText(int code) {
  switch (code) {
    case 1: return "NEXT without FOR";
    case 2: return "Syntax Error";
    case 3: return "RETURN without GOSUB";
    case 4: return "Out of DATA";
    case 5: return "Illegal Function Call";
    case 6: return "Overflow";
    case 7: return "Out of Memory";
    case 9: return "Subscript out of range";
    case 10: return "Duplicate Definition";
    case 11: return "Division by Zero";
    case 13: return "Type Mismatch";
    case 14: return "Out of String Space";
    case 24: return "Device Timeout";
    case 26: return "FOR without NEXT";
    case 29: return "WHILE without WEND";
    case 30: return "WEND without WHILE";
    case 50: return "FIELD overflow";
    case 52: return "Bad File Number";
    case 53: return "File not found";
    case 54: return "Bad File Mode";
    case 55: return "File already OPEN";
    case 57: return "Device I/O Error";
    case 58: return "File Already Exists";
    case 61: return "Disk Full";
    case 62: return "Input Past End";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Undefined error";
  }
}

}  // namespace

void Door::ErrorTrap(int code, int location, std::string_view text) {
  RunCallEndAction();
  console_.ShowScreen(true);
  ScreenModel& screen = console_.Screen();
  screen.Clear();
  console_.Beep();
  BigText("ERROR!", "#", 8, 20, MakeAttribute(15, 4, true));
  screen.SetCursor(20, 20);
  WriteLocal(ErrorText(code), MakeAttribute(12, 0, true));
  WriteLocal("  Aborting.......\r\n", MakeAttribute(15, 0));
  Pause(2, PauseKeys::LocalKeyEnds);
  AppendErrorLog("VedeDerav: ERROR # " + WithSignPosition(code) + " " + " in Line" +
                     WithSignPosition(location) + " ",
                 text);
  LogPendingError();
  WriteBackAfterFailure();
  LogSessionEnd("error " + std::to_string(code) + " at " + std::to_string(location) +
                " (see VOZIZO.ERR)");
  throw AbortedByError{code, location};
}

// The BBS still learns the caller's time and the sysop's changes, unless
// the drop file was not read whole, the session is the sysop's own (LOCAL),
// or the failure came from writing it back. A write-back that fails here
// too changes nothing more: the failure is already logged.
void Door::WriteBackAfterFailure() {
  if (!dropFileTaken_ || writeBackTried_) return;
  if (session.commandLine.find("LOCAL") != std::string::npos) return;
  writeBackTried_ = true;
  try {
    UpdateTimeLeft();
    WriteBackDropFile();
  } catch (const std::exception&) {
  }
}

// The failure's text may carry names from outside (a file named in
// Mscore.dat): control bytes are shown as the session log shows them.
void Door::AppendErrorLog(const std::string& head, std::string_view text) {
  AppendToErrorLog(head, clock_.Now(), text.empty() ? "" : PrintableText(std::string(text)));
}

}  // namespace vyndar
