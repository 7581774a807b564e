// DoorExit, the one end of a session: what the program asked to have done
// at the call's end, the farewell, the drop-file write-back with the time
// really left, the hang-up when asked for, a pending error in the log, the
// line released, the one end line in the session log, and SessionEnded for
// main. A session started with LOCAL on the command line has no drop file
// and no caller to say goodbye to. Hosts close the connection or clear the
// screen the moment the door ends, so the farewell is seen through to the
// caller's screen and left there a moment before the line is released.

#include <algorithm>
#include <exception>
#include <utility>

#include "door/door.h"
#include "door/dropfile/readers.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// A call end reached while the call is already ending (the last action
// ran into a time or carrier check): it breaks the action off, and the
// first end goes on.
struct CallEndDuringCallEnd {};

constexpr int FAREWELL_SHOWN_MS = 2000;
// However the line fares, the end comes no later than this after the
// farewell went out.
constexpr int FAREWELL_MOST_MS = 3000;

// Half of the space a text of `length` leaves on an 80-column line,
// rounded to the nearest whole number, halves to the even one.
int CentringBlanks(int length) {
  const int space = 80 - std::min(length, 78);
  const int half = space / 2;
  return space % 2 == 0 || half % 2 == 0 ? half : half + 1;
}

std::string_view LogNameOf(CallEnd end) {
  return end == CallEnd::Farewell ? "farewell" : end == CallEnd::HangUp ? "hang-up" : "silent end";
}

}  // namespace

void Door::BeforeCallEnds(std::function<void()> lastAction) {
  callEndAction_ = std::move(lastAction);
}

// A failure of the action is noted for the error log; the call ends
// either way.
void Door::RunCallEndAction() {
  const std::function<void()> action = std::exchange(callEndAction_, nullptr);
  if (!action) return;
  const auto note = [this](int code, int location, std::string text) {
    session.pendingErrorCode = static_cast<int16_t>(code);
    session.pendingErrorLocation = location;
    session.pendingErrorText = std::move(text);
  };
  callEnding_ = true;
  try {
    action();
  } catch (const CallEndDuringCallEnd&) {
  } catch (const RuntimeFailure& failure) {
    note(failure.code(), failure.location(), failure.text());
  } catch (const std::exception& failure) {
    note(ERR_ILLEGAL_FUNCTION_CALL, 0, failure.what());
  }
  callEnding_ = false;
}

void Door::DoorExit(CallEnd end, std::string_view how) {
  if (callEnding_) throw CallEndDuringCallEnd{};
  RunCallEndAction();
  if (how.empty()) how = LogNameOf(end);
  int exitCode = 0;
  if (session.commandLine.find("LOCAL") != std::string::npos) {
    console_.Write("\r\nReturning you to DOS\r\n");
  } else {
    if (end == CallEnd::Farewell) SayFarewell();
    if (end == CallEnd::HangUp) session.hangUp = 1;
    UpdateTimeLeft();
    writeBackTried_ = true;
    WriteBackDropFile();
    if (session.hangUp == 1) exitCode = HangUp();
  }

  LogPendingError();
  if (HasCaller()) {
    if (end == CallEnd::Farewell) {
      console_.Present();
      line_.LetLastScreenArrive(FAREWELL_SHOWN_MS, FAREWELL_MOST_MS, session.ansiMode != 0);
    }
    line_.Flush();
    line_.Close();
  }
  console_.Present();
  // Logged last: a write-back that fails ends in the error trap, whose line
  // is then the session's one end line.
  LogSessionEnd(how);
  throw SessionEnded{exitCode};
}

void Door::LogPendingError() {
  if (session.pendingErrorCode == 0) return;
  AppendErrorLog("VedeDerav: ERROR # " + WithSignPosition(session.pendingErrorCode) + " " +
                     " AT LINE " + WithSignPosition(session.pendingErrorLocation) + " ",
                 session.pendingErrorText);
  session.pendingErrorCode = 0;
}

void Door::SayFarewell() {
  NewLine(1);
  ShowFarewellLine("Thank you for using ^" + session.doorTitle + "^", 14, true);
  NewLine(1);
  ShowFarewellLine("Please wait while |" + StripBlanks(session.bbsName) + "| reloads.", 11, false);
  Display(" ", {.fg = 15, .newLine = true});
}

// A terminal without ANSI cannot be positioned: the line is centred with
// leading blanks instead. The two markup characters take no room.
void Door::ShowFarewellLine(const std::string& text, int fg, bool newLine) {
  if (session.ansiMode != 0) {
    Display(text, {.fg = fg, .newLine = newLine, .centre = true, .markup = true});
    return;
  }
  const int blanks = CentringBlanks(static_cast<int>(text.size()) - 2);
  Display(std::string(blanks, ' ') + text, {.fg = fg, .newLine = newLine, .markup = true});
}

// Returns the exit code that tells the BBS the caller was cut off.
int Door::HangUp() {
  const int16_t kind = session.dropFileKind;
  const int exitCode = kind == KIND_CALLINFO || kind == KIND_USERINFO ? 1 : 62;
  NewLine(1);
  Display("Minutes Used:" + WithSignPosition(session.minutesUsed), {.fg = 11, .newLine = true});
  NewLine(1);
  Display("Thanks for calling, " + session.firstName + "!", {.fg = 10, .newLine = true});
  if (HasCaller()) {
    // Dropping DTR is the hang-up itself; the caller's going must not be
    // taken for a lost carrier meanwhile.
    line_.SetCarrierWatch(false);
    Pause(2);
    line_.SetDtr(false);
    Pause(2);
    line_.SetDtr(true);
    Pause(2);
    callerOutput_.SendExactly("ATH1\r\n");  // for the modem
    Pause(2);
  }
  return exitCode;
}

}  // namespace vyndar
