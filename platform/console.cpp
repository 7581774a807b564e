#include "platform/console.h"

namespace vyndar {

namespace {

// What a terminal shows while the local display is off: nothing, in light
// grey on black, with the cursor hidden.
ScreenModel EmptyScreen() {
  ScreenModel screen;
  screen.SetAttribute(0x07);
  screen.Clear();
  screen.SetCursorVisible(false);
  return screen;
}

}  // namespace

const ScreenModel& Console::ShownScreen() const {
  static const ScreenModel empty = EmptyScreen();
  return shown_ ? screen_ : empty;
}

}  // namespace vyndar
