// The sysop's keys, offered every key of the local keyboard that GetInput
// reads (never a byte from the caller's line): time and security level,
// the BBS's printer, page and alarm switches, the shell, the end of the
// call, the local display, the chat, and PCBoard's next-caller and
// exit-to-DOS requests. The shell and the time and level keys work only
// when the keyboard is the sysop's (DoorSession::sysopAtKeyboard).

#include <cstdint>

#include "door/door.h"
#include "platform/fixed_width.h"
#include "platform/key.h"

namespace vyndar {

namespace {

constexpr int Extended(int scanCode) { return scanCode << 8; }

constexpr int KEY_UP = Extended(SCAN_UP);
constexpr int KEY_DOWN = Extended(SCAN_DOWN);
constexpr int KEY_RIGHT = Extended(SCAN_RIGHT);
constexpr int KEY_LEFT = Extended(SCAN_LEFT);
constexpr int KEY_HOME = Extended(SCAN_HOME);
constexpr int KEY_F3 = Extended(SCAN_F1 + 2);
constexpr int KEY_F4 = Extended(SCAN_F1 + 3);
constexpr int KEY_F5 = Extended(SCAN_F1 + 4);
constexpr int KEY_F7 = Extended(SCAN_F1 + 6);
constexpr int KEY_F8 = Extended(SCAN_F1 + 7);
constexpr int KEY_F9 = Extended(SCAN_F1 + 8);
constexpr int KEY_F10 = Extended(SCAN_F10);
constexpr int KEY_ALT_X = Extended(SCAN_ALT_X);
constexpr int KEY_ALT_N = Extended(SCAN_ALT_N);

// Each press of Up gives the caller this many minutes more, Down as many less.
constexpr int TIME_STEP = 5;

// The keys that give whoever presses them power over the system or the
// call's account: a shell as the BBS's user, more time, another level.
bool GivesPower(uint16_t keyCode) {
  switch (keyCode) {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_RIGHT:
    case KEY_LEFT:
    case KEY_F5: return true;
    default: return false;
  }
}

}  // namespace

void Door::HandleSysopKey(const Key& key) {
  const auto keyCode = static_cast<uint16_t>(KeyCode(key));
  // In a session the drop file calls local, the one at the keyboard is the
  // caller (door_init.cpp).
  if (session.sysopAtKeyboard != 1 && GivesPower(keyCode)) return;
  // A switch is on at -1, anything else counts as off; the legend comes up
  // showing its new state.
  const auto toggleSwitch = [this](int16_t& flag) {
    flag = flag == -1 ? 0 : -1;
    session.helpShown = 0;
    SysopHelpLine();
  };
  switch (keyCode) {
    case KEY_UP:
      session.timeAdjust = SaturateToInt16(session.timeAdjust - TIME_STEP);
      StatusLine();
      break;
    case KEY_DOWN:
      session.timeAdjust = SaturateToInt16(session.timeAdjust + TIME_STEP);
      StatusLine();
      break;
    case KEY_RIGHT:
      ++session.securityLevel;
      StatusLine();
      break;
    case KEY_LEFT:
      --session.securityLevel;
      StatusLine();
      break;
    case KEY_HOME: SysopHelpLine(); break;
    case KEY_F3: toggleSwitch(session.printerOn); break;
    case KEY_F4: toggleSwitch(session.pageBell); break;
    case KEY_F7: toggleSwitch(session.callerAlarm); break;
    case KEY_F5: SysopShell(); break;
    case KEY_F8: DoorExit(CallEnd::Farewell, "the sysop ended the call (F8)");
    case KEY_F9: ToggleLocalDisplay(); break;
    case KEY_F10:
      if (session.inChat == 0) SysopChat();
      break;
    case KEY_ALT_X: ToggleExitFlag('X'); break;
    case KEY_ALT_N: ToggleExitFlag('N'); break;
    default: break;
  }
}

// PCBoard's request for after this caller: "X" exit to DOS, "N" the sysop
// logs on next; the same key again takes it back.
void Door::ToggleExitFlag(char flag) {
  if (IsPcboardCall()) {
    const std::string requested(1, flag);
    session.pcbExitFlag = session.pcbExitFlag == requested ? " " : requested;
  }
  if (LocalDisplayOn()) StatusLine();
}

// Off: the sysop's terminal shows an empty screen, while the local screen
// goes on following the caller's. On: it shows the caller's screen again,
// with the status line.
void Door::ToggleLocalDisplay() {
  if (LocalDisplayOn()) {
    session.localDisplay = 0;
    console_.ShowScreen(false);
    return;
  }
  session.localDisplay = -1;
  console_.ShowScreen(true);
  ScreenModel& screen = console_.Screen();
  screen.SetScrollRegion(1, 25);
  screen.SetAttribute(MakeAttribute(7, 0));
  const std::string blanks(SCREEN_COLS, ' ');
  screen.Put(24, 1, blanks, MakeAttribute(0, 7));
  screen.Put(25, 1, blanks, MakeAttribute(0, 7));
  screen.SetScrollRegion(1, 23);
  screen.SetCursor(1, 1);
  screen.SetCursorVisible(true);
  StatusLine();
}

}  // namespace vyndar
