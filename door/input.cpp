// Every input of the programs: GetInput reads the sysop's keyboard and the
// caller's line together, edits one answer (backspace, word wrap onto
// further lines), and on every turn watches the caller's idle time, the
// time left and the carrier. When nothing has arrived it blocks until a
// key, a byte from the line or the next moment one of its checks can come
// out otherwise, so an idle node costs no CPU and wakes a few times a
// minute.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <span>
#include <vector>

#include "door/door.h"
#include "platform/control_bytes.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// The word wrap keeps at most this many finished lines of one answer.
constexpr std::size_t MAX_WRAPPED_LINES = 20;

// The status line is drawn again, and the caller's minutes worked out
// anew, on every half minute of the clock.
constexpr int64_t STATUS_REFRESH_MS = 30'000;
constexpr int64_t MS_PER_SECOND = 1000;

}  // namespace

// One answer being typed: the lines the word wrap has finished, and the
// column where the answer began. The line being typed is inputResult.
struct Door::TypedLines {
  std::vector<std::string> finished{};
  int startCol = 1;

  int FinishedLength() const {
    return std::accumulate(
        finished.begin(), finished.end(), 0,
        [](int sum, const std::string& line) { return sum + static_cast<int>(line.size()); });
  }
};

int32_t Door::SecondsNow() {
  const LocalTime now = clock_.Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

int64_t Door::MonotonicSeconds() { return clock_.MonotonicMilliseconds() / 1000; }

int16_t Door::KeyCode(const Key& key) {
  const std::string_view text = key.text;
  if (text.empty()) return 0;
  const int low = static_cast<unsigned char>(text[0]);
  const int high = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
  return static_cast<int16_t>(static_cast<uint16_t>(high << 8 | low));
}

void Door::WaitForKeyOrDue(int64_t inputDeadlineMs) {
  if (HasCaller()) LimitWrites();
  line_.Flush();
  console_.Present();
  const std::array<int, 2> handles = {HasCaller() ? line_.WaitHandle() : -1,
                                      console_.KeyboardHandle()};
  clock_.WaitForInput(handles, MillisecondsUntilDue(inputDeadlineMs));
}

// Without input nothing comes out otherwise before the first of: the next
// status refresh (when the caller's minutes, and with them the time left,
// are worked out again), the input's own time-out and the keyboard
// time-out. The carrier of a line that shows its loss only when asked is
// asked every second as well.
int Door::MillisecondsUntilDue(int64_t inputDeadlineMs) {
  const int64_t now = clock_.MonotonicMilliseconds();
  const int64_t ofTheDay = clock_.MillisecondsNow();
  int64_t wait = STATUS_REFRESH_MS - ofTheDay % STATUS_REFRESH_MS;
  const auto dueAt = [&wait, now](int64_t at) {
    wait = std::min(wait, std::max<int64_t>(0, at - now));
  };
  if (inputDeadlineMs > 0) dueAt(inputDeadlineMs);
  // Idle past the limit: more whole seconds than it since the last key.
  dueAt((session.lastKeyTime + session.keyboardTimeout + 1) * MS_PER_SECOND);
  if (HasCaller() && line_.CarrierShowsOnlyWhenAsked()) {
    wait = std::min(wait, MS_PER_SECOND - ofTheDay % MS_PER_SECOND);
  }
  return static_cast<int>(wait);
}

// A caller who stops reading counts as gone once the line has taken nothing
// for as long as a caller may sit idle, or once the caller's time is up.
void Door::LimitWrites() {
  line_.SetWriteLimits(session.keyboardTimeout, session.minutesLeft * 60);
}

// The line is not watched: a byte the caller sends meanwhile stays unread,
// and a wait on it would end at once, again and again. Without a local key
// to end it the wait watches nothing at all.
void Door::Pause(int seconds, PauseKeys keys) {
  const bool localKeyEnds = keys == PauseKeys::LocalKeyEnds;
  const int64_t start = clock_.MonotonicMilliseconds();
  const int64_t length = int64_t{seconds} * 1000;
  const std::array<int, 1> keyboard = {console_.KeyboardHandle()};
  const std::span<const int> handles =
      localKeyEnds ? std::span<const int>(keyboard) : std::span<const int>();
  while (true) {
    if (localKeyEnds && console_.ReadKey()) return;
    // Nobody is left to wait for once the caller has gone (a hang-up
    // signal ends the wait early): what follows the pause, mostly the end
    // of the call with the drop file written back, comes at once.
    if (HasCaller() && line_.CarrierLost()) return;
    const int64_t waited = clock_.MonotonicMilliseconds() - start;
    if (waited >= length) return;
    line_.Flush();
    console_.Present();
    clock_.WaitForInput(handles, static_cast<int>(length - waited));
  }
}

const std::string& Door::GetInput(const InputOptions& options) {
  console_.Screen().SetCursorVisible(true);
  session.inputResult.clear();
  const int64_t startTime = MonotonicSeconds();
  if (!options.idleFromLastKey) session.lastKeyTime = startTime;
  Display(options.prompt, {.fg = options.promptFg,
                           .bg = options.promptBg,
                           .row = options.row,
                           .col = options.col,
                           .markup = true});
  // The answer begins after the prompt, so a backspace into the first
  // wrapped line lands where that line ends.
  TypedLines typed{.startCol = session.cursorCol};
  // The second of the day of the last status refresh, so that each half
  // minute refreshes once however often the loop turns in it.
  int32_t statusRefreshedAt = -1;
  const int64_t timeout = std::abs(int64_t{options.timeoutSecs});

  while (true) {
    // The input's own time-out comes before the idle limit, so that a wait
    // as long as the limit (the programs wait 180 seconds for a key, the
    // limit is 180) returns INPUT_TIMED_OUT rather than ending the call.
    if (timeout != 0 && MonotonicSeconds() - startTime > timeout) {
      session.inputResult = INPUT_TIMED_OUT;
      return session.inputResult;
    }
    CheckTime();
    if (const int32_t second = SecondsNow(); second % 30 == 0 && second != statusRefreshedAt) {
      StatusLine();
      statusRefreshedAt = second;
    }
    CheckCarrier();

    // One key a turn: a local key first, else a byte from the line; what is
    // not taken now waits for the next turn.
    const std::optional<Key> localKey = console_.ReadKey();
    const bool local = localKey.has_value();
    int received = -1;
    if (!local && HasCaller()) received = line_.ReadByte();
    const bool arrived = local || received >= 0;
    if (session.fossilMode == 1 && received == '*') received = -1;
    const int typedChar = local ? static_cast<unsigned char>(localKey->text[0]) : received;

    if (typedChar == BS || typedChar == DEL) {  // terminals of today send DEL for backspace
      EraseLastCharacter(typed, options.echo);
    } else if (typedChar == CR) {
      session.lastKeyTime = MonotonicSeconds();
      break;
    } else if (typedChar >= 32 && typedChar < DEL) {
      if (AcceptCharacter(typed, static_cast<char>(typedChar), options)) break;
    }

    if (local) {
      session.lastKeyTime = MonotonicSeconds();
      HandleSysopKey(*localKey);
      if (session.inChat == 1 && *localKey == Key::Character(ESC)) {
        session.inputResult = std::string(1, static_cast<char>(ESC));
        return session.inputResult;
      }
    }

    if (!arrived) WaitForKeyOrDue(timeout != 0 ? (startTime + timeout + 1) * MS_PER_SECOND : 0);
  }

  if (session.keepLineAfterInput == 1) {
    session.keepLineAfterInput = 0;
  } else {
    NewLine(1);
  }
  if (!typed.finished.empty()) {
    std::string whole;
    for (const std::string& line : typed.finished) whole += line;
    session.inputResult = whole + session.inputResult;
  }
  return session.inputResult;
}

// With echo off nothing was shown, so only the answer changes.
void Door::EraseLastCharacter(TypedLines& typed, bool echo) {
  std::string& current = session.inputResult;
  if (!current.empty()) {
    if (echo) {
      int row = session.cursorRow;
      int col = session.cursorCol - 1;
      if (col < 1) {
        col = 80;
        row = std::max(1, row - 1);
      }
      console_.Screen().SetCursor(row, col);
      ToLocal(" ");
      ToCaller("\b \b");
      session.cursorRow = static_cast<int16_t>(row);
      session.cursorCol = static_cast<int16_t>(col);
    }
    current.pop_back();
    console_.Screen().SetCursor(session.cursorRow, session.cursorCol);
    console_.Screen().SetCursorVisible(true);
  }
  if (current.empty() && !typed.finished.empty()) {
    current = typed.finished.back();
    typed.finished.pop_back();
    const int lineStart = typed.finished.empty() ? typed.startCol : 1;
    session.cursorRow = static_cast<int16_t>(session.cursorRow - 1);
    Display(
        "",
        {.fg = 15, .row = session.cursorRow, .col = lineStart + static_cast<int>(current.size())});
  }
}

// Returns true when the answer is complete (autoEnter at maxLen).
bool Door::AcceptCharacter(TypedLines& typed, char typedChar, const InputOptions& options) {
  session.lastKeyTime = MonotonicSeconds();
  const int length = typed.FinishedLength() + static_cast<int>(session.inputResult.size());
  const bool atMaxLen = options.maxLen > 0 && length >= options.maxLen;
  // With every wrapped line in use, a character at the right edge would need
  // one more: the answer is full.
  const bool noLineLeft =
      typed.finished.size() == MAX_WRAPPED_LINES && options.echo && session.cursorCol >= 79;
  if ((atMaxLen && !options.autoEnter) || noLineLeft) {
    Display("", {.fg = 15, .beep = true});
    return false;
  }

  if (options.echo) {
    Display(std::string(1, typedChar), {.fg = options.echoFg, .bg = options.echoBg});
  }
  session.inputResult += typedChar;
  if (session.cursorCol > 79) WrapLastWord(typed, options);

  return options.autoEnter && options.maxLen > 0 &&
         typed.FinishedLength() + static_cast<int>(session.inputResult.size()) >= options.maxLen;
}

// The last word of a line that reached the right edge moves to the next
// line; the line up to and including the blank before it is finished.
void Door::WrapLastWord(TypedLines& typed, const InputOptions& options) {
  std::string& current = session.inputResult;
  const std::size_t blank = current.rfind(' ');
  if (blank == std::string::npos) return;
  const int lineStart = typed.finished.empty() ? typed.startCol : 1;
  const std::string rest = current.substr(blank + 1);
  typed.finished.push_back(current.substr(0, blank + 1));
  current = rest;

  const DisplayOptions echoColours{.fg = options.echoFg, .bg = options.echoBg};
  session.cursorCol = static_cast<int16_t>(lineStart + static_cast<int>(blank) + 1);
  Display(std::string(rest.size(), ' '), echoColours);
  NewLine(1);
  Display(rest, echoColours);
}

void Door::FlushInput(int which) {
  if (which != FLUSH_LOCAL) line_.DiscardInput();
  if (which != FLUSH_CALLER) console_.DiscardKeys();
}

void Door::PressEnter() {
  if (session.cursorRow == 23) NewLine(1);
  const bool ansi = session.ansiMode != 0;
  const int16_t row = session.cursorRow;
  const int16_t col = session.cursorCol;
  if (ansi) {
    ClrEol(23, 1, 0);
    Display(" Press (%}ENTER}) to Continue ",
            {.fg = 12, .row = 23, .col = 1, .centre = true, .markup = true});
  } else {
    if (session.cursorRow < 23) NewLine(1);
    Display(std::string(27, ' ') + " Press (ENTER) to Continue ", {.fg = 15});
  }
  session.keepLineAfterInput = 1;
  GetInput({.maxLen = 80, .echoFg = 0, .echoBg = 0, .promptFg = 11, .echo = false});
  if (ansi) {
    ClrEol(23, 1, 0);
    session.cursorRow = row;
    session.cursorCol = col;
  }
}

void Door::CheckTime() {
  const int64_t idle = MonotonicSeconds() - session.lastKeyTime;
  if (session.keyboardTimeout < 60) session.keyboardTimeout = 300;

  if (idle > session.keyboardTimeout) {
    const int limit = session.keyboardTimeout;
    NewLine(2);
    Display("Keyboard timeout after" + WithSignPosition(limit / 60) + "." +
                std::to_string(limit % 60 * 100 / 60) + " minutes . . .",
            {.fg = 12, .beep = true, .newLine = true, .centre = true});
    Pause(3);
    DoorExit(CallEnd::Farewell, "keyboard time-out");
  }

  if (session.minutesLeft >= 2) {
    console_.Screen().SetCursor(session.cursorRow, session.cursorCol);
    return;
  }

  NewLine(1);
  Display("Sorry, but your time has expired!",
          {.fg = 12, .beep = true, .newLine = true, .centre = true});
  DoorExit(CallEnd::Farewell, "time used up");
}

void Door::CarrierLost() {
  if (LocalDisplayOn()) {
    ClearScreen(0);
    console_.Screen().SetCursor(10, 20);
    WriteLocal("Carrier lost ...", MakeAttribute(12, 0));
    WriteLocal(" Loading " + session.bbsName + "\r\n", MakeAttribute(11, 0));
  }
  DoorExit(CallEnd::Silent, "carrier loss");
}

}  // namespace vyndar
