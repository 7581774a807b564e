#pragma once
// The door layer: one object per program that owns the DoorSession and
// talks to the caller's line and the sysop's console. Its member functions
// are the door routines; they are defined over several files by subsystem
// (display.cpp, input.cpp, boxes.cpp, ...).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "door/caller_output.h"
#include "door/door_session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/key.h"
#include "platform/line.h"
#include "platform/system.h"

namespace vyndar {

// What FlushInput discards.
constexpr int FLUSH_CALLER = 1;  // what the caller has sent and not yet been read
constexpr int FLUSH_LOCAL = 2;   // the keys waiting on the local keyboard
constexpr int FLUSH_BOTH = 0;    // both

// How DoorExit ends the call: with the farewell to the caller, with a
// hang-up (the minutes used and the thanks, then DTR dropped), or without
// a word.
enum class CallEnd { Farewell, HangUp, Silent };

// Whether a key of the local keyboard ends a Pause early.
enum class PauseKeys { Ignored, LocalKeyEnds };

// What ShowFile waits for once the file is out.
enum class FilePause {
  None,        // nothing: it returns at once
  PressEnter,  // the caller's Enter, as PressEnter asks for it
  StopKey,     // a local key, or Q, X or a blank from the caller
};
// Whether a local key, or Q, X or a blank from the caller, stops the file early.
enum class FileStop { RunsToEnd, OnStopKey };

// A line of DrawLines: which way it runs, what its two end cells are, and
// whether it is drawn in single or double strokes.
enum class LineDirection { Horizontal, Vertical };
enum class LineEnds {
  None,             // the line's own character
  JoinSingleFrame,  // T-pieces that join a frame of single strokes
  JoinDoubleFrame,  // T-pieces that join a frame of double strokes
};
enum class LineStyle { Single, Double };

struct DisplayOptions {
  int fg = 15;
  int bg = 0;
  bool blink = false;
  bool beep = false;     // BEL to the caller's copy only
  int row = 0;           // 0 keeps the current row
  int col = 0;           // 0 keeps the current column
  bool newLine = false;  // one NewLine after the text
  bool centre = false;
  bool markup = false;  // read the text as colour markup
};

// GetInput's answer when its own time-out passed before Enter. An answer
// taken as typed (a name) is then this text.
inline constexpr std::string_view INPUT_TIMED_OUT = "-1";

struct InputOptions {
  int maxLen = 0;           // 0 or less: no limit
  int32_t timeoutSecs = 0;  // 0: none; else give up after |timeoutSecs|
  int echoFg = 15;
  int echoBg = 0;
  bool autoEnter = false;  // end by itself once maxLen characters are typed
  std::string prompt{};
  int promptFg = 15;
  int promptBg = 0;
  int row = 0;
  int col = 0;
  bool echo = true;
  // The keyboard time-out counts from the caller's last key instead of
  // from the start of this input: for a wait whose own time-out only leads
  // to the same wait again (a menu, the course dialog), which is no key.
  bool idleFromLastKey = false;
};

struct BoxOptions {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  int style = 1;
  int frameFg = 15;
  int frameBg = 0;
  int fillFg = 0;
  int fillBg = 0;
  uint8_t fillChar = ' ';
  std::string title{};
  int titleFg = 15;
  int titleBg = 0;
};

// The cells of the local screen, row by row.
using ScreenImage = std::array<Cell, SCREEN_CELLS>;

class Door {
 public:
  Door(Line& line, Console& console, Clock& clock, System& system);

  DoorSession session;

  // Output and colour markup.
  void Display(std::string_view text, const DisplayOptions& options = {});
  void ClearScreen(int bg);
  void ClrEol(int row, int col, int bg);
  void NewLine(int count);
  std::string AnsiColour(int fg, int bg) const;
  static std::string StripMarkup(std::string text, std::size_t start);

  // Input, time limits and the carrier watch.
  const std::string& GetInput(const InputOptions& options);
  // which: FLUSH_CALLER, FLUSH_LOCAL or FLUSH_BOTH.
  void FlushInput(int which);
  void PressEnter();
  int32_t SecondsNow();
  // A key as one 16-bit number: an ordinary key its character, an extended
  // key its scan code times 256.
  static int16_t KeyCode(const Key& key);
  void CheckTime();
  // Ends the call as at carrier loss when the caller's line has lost it.
  void CheckCarrier();
  [[noreturn]] void CarrierLost();
  // Waits whole seconds; with PauseKeys::LocalKeyEnds a local key ends the
  // wait early.
  void Pause(int seconds, PauseKeys keys = PauseKeys::Ignored);

  // Boxes, lines and small helpers.
  void BoxIt(const BoxOptions& box);
  void DrawLines(int row, int col, int length, LineDirection direction, LineEnds ends,
                 LineStyle style, int fg, int bg);
  static std::string NameCase(std::string_view name);
  ScreenImage ScrSave() const;

  // Error trap. `text` is what failed in the failure's own words (a file
  // name and the system's reason); it goes into the error log.
  [[noreturn]] void ErrorTrap(int code, int location, std::string_view text = {});
  // One line in the error log for a fault the program gets over (a file
  // rewritten in place, a malformed data file read as far as it goes).
  void NoteInErrorLog(const std::string& text);
  void BigText(std::string_view text, std::string_view fill, int row, int col, uint8_t attribute);

  // Status line and sysop keys.
  void StatusLine();
  // Toggles rows 24 and 25 between the status line and the key legend.
  void SysopHelpLine();
  // Draws rows 1 to 23 of a saved screen on both sides.
  void RepaintScreen(const ScreenImage& savedScreen);
  // A key of the sysop's keyboard.
  void HandleSysopKey(const Key& key);

  // Session end. `how` names the end in the session log; without it the
  // kind of end does: a farewell, a hang-up or a silent end.
  [[noreturn]] void DoorExit(CallEnd end, std::string_view how = {});
  // Writes the drop file back by its kind (part of DoorExit).
  void WriteBackDropFile();
  // `lastAction` runs once when the call ends, however it ends (DoorExit,
  // the error trap), before anything else of the end; an empty function
  // takes it back. The simulator records an unfinished mission's result so.
  // While it runs the call is already ending: what it does must not wait
  // for the caller, and a call end it runs into breaks it off.
  void BeforeCallEnds(std::function<void()> lastAction);

  // Session start-up and drop files.
  void DoorInit();
  // DoorInit's reading part: the command line, the configuration and the
  // drop file, nothing shown, opened or logged (the --check uses it alone).
  void TakeSessionFiles();
  // A start-up refusal's reason, kept for the sysop's standard error;
  // under session.checkOnly the refusal ends here with StartUpRefused.
  void NoteStartUpFailure(std::string reason);
  void DetectTerminal();
  void ShowFile(std::string_view fileName, FilePause pause, FileStop stop);
  // Reads the drop file that session.dropFilePath names.
  void GetSys();
  // The write-back of PCBOARD.SYS and USERS.SYS sessions.
  void WritePcboardFiles();

  // The session log VYNDAR.LOG: the start of a program (at the end of
  // DoorInit) and its end, and how it ended.
  void LogSessionStart();
  void LogSessionEnd(std::string_view how);

  // Before the other program starts in this one's place: sends what is
  // collected for the caller, and gives the environment variables that
  // tell the other program what it needs to know of the caller's screen.
  std::vector<std::pair<std::string, std::string>> HandOverCallerScreen();

  // The platform services, for what the programs need beyond the door
  // routines (the random seed, the arguments for starting the other one).
  System& PlatformSystem() { return system_; }
  Clock& PlatformClock() { return clock_; }

 private:
  // Every byte for the caller goes through callerOutput_; line_ is it.
  CallerOutput callerOutput_;
  Line& line_;
  Console& console_;
  Clock& clock_;
  System& system_;

  std::function<void()> callEndAction_;
  bool callEnding_ = false;
  // The drop file has been read whole (DoorInit), and whether a write-back
  // has been tried since.
  bool dropFileTaken_ = false;
  bool writeBackTried_ = false;
  // This program goes on with the visit of the one it replaced.
  bool visitGoesOn_ = false;

  // Output (display.cpp) goes to two audiences. The caller, when there is
  // one: a session the drop file calls local has none.
  bool HasCaller() const { return session.localOnly == 0; }
  void ToCaller(std::string_view bytes);
  // The local screen model follows everything the caller is sent, also
  // while the local display is off (F9): then only the sysop's terminal
  // stops showing it, and a repaint after the chat or the shell still has
  // the caller's screen.
  void ToLocal(std::string_view bytes);
  bool LocalDisplayOn() const { return session.localDisplay != 0; }
  // AnsiColour, blinking or not.
  std::string ColourSequenceFor(int fg, int bg, bool blink) const;
  void ResolveSpans(std::string& coloured, std::string& plain, const DisplayOptions& options) const;
  // Writes to the local console only, at its cursor, in the given attribute.
  void WriteLocal(std::string_view text, uint8_t attribute);

  // Waiting and GetInput's editing steps (input.cpp).
  struct TypedLines;
  // Blocks until a key, a byte from the line or the next moment something
  // is due; `inputDeadlineMs` is the monotonic time of the input's own
  // time-out, 0 for none.
  void WaitForKeyOrDue(int64_t inputDeadlineMs);
  int MillisecondsUntilDue(int64_t inputDeadlineMs);
  // Gives the line its write limits from the keyboard time-out and the
  // caller's time left.
  void LimitWrites();
  // Whole seconds on the monotonic clock, for idle times and time-outs.
  int64_t MonotonicSeconds();
  void EraseLastCharacter(TypedLines& typed, bool echo);
  bool AcceptCharacter(TypedLines& typed, char typedChar, const InputOptions& options);
  void WrapLastWord(TypedLines& typed, const InputOptions& options);

  // The sysop's rows 24 and 25 (status_line.cpp, sysop_help_line.cpp):
  // blanks them and draws the node number, returning the column after it;
  // then puts the cursor and colours back for the rows above.
  int BeginSysopRows();
  void EndSysopRows();
  void DrawStatusLine();
  // The caller's minutes in the door, used and left, without drawing.
  void UpdateTimeLeft();
  // A call from PCBOARD.SYS or USERS.SYS, with PCBoard's exit flag.
  bool IsPcboardCall() const;

  // The sysop's keys (sysop_keys.cpp, sysop_shell.cpp, sysop_chat.cpp).
  void ToggleLocalDisplay();
  void ToggleExitFlag(char flag);
  void SysopShell();
  void SysopChat();
  // What the shell and the chat put back afterwards (interrupted_input.cpp).
  struct InterruptedInput {
    ScreenImage screen;
    int16_t cursorRow;
    int16_t cursorCol;
    std::string typed;
    int16_t keepLineAfterInput;
  };
  InterruptedInput SaveInterruptedInput();
  void ResumeInterruptedInput(const InterruptedInput& interrupted);

  // Error log (error_trap.cpp): appends head + " ON " date " AT " time,
  // and " - " + text when there is one.
  void AppendErrorLog(const std::string& head, std::string_view text = {});
  // The line of a run-time error noted while the session ended.
  void LogPendingError();
  // After a failure: the drop file goes back to the BBS when it was read
  // whole and no write-back has been tried yet (a write-back that failed
  // is not tried again).
  void WriteBackAfterFailure();
  // Session log (session_log.cpp): appends the date, time, program, node
  // and the event.
  void AppendSessionLog(const std::string& event);

  // Session end (door_exit.cpp).
  void RunCallEndAction();
  void SayFarewell();
  void ShowFarewellLine(const std::string& text, int fg, bool newLine);
  int HangUp();

  // Session start-up and drop files (door_init.cpp, dropfile_read.cpp,
  // pcboard_read.cpp, pcboard_write.cpp, dropfile_write.cpp).
  std::string FindDropFileOrRefuse(const std::string& path, int location);
  [[noreturn]] void RefuseUnknownDropFile();
  void ReadPcboardSys();
  void ReadUsersSys();
  void ReadPcboardSysRecord(const std::string& path);
  void ReadPcboardDat(const std::string& defaultPath);
  void ReadUserFileRecord();
  [[noreturn]] void RefuseShortPcboardSys();
  void AppendCallerLog();
  void SetLocalValues();
  [[noreturn]] void RefuseMissingConfiguration();
  void TakeConfiguration();
  void OpenCallerLine();
  void OfferConsoleToMonitor();
  // The session handed on by the program this one replaces (door/visit.h).
  void TakeVisitFromEnvironment();
  // ShowFile's end with FilePause::StopKey.
  void WaitForStopKey();
  // Whether the caller has sent Q, X or a blank (reads what is waiting).
  bool CallerSentStopKey();
};

}  // namespace vyndar
