#pragma once
// Remembers a terminal's mode so that it can be put back: by Restore, by
// the destructor, at exit, and on a fatal signal. A terminal left in raw
// mode by a crashed door is unusable for the sysop or the BBS.

#include <termios.h>

#include <string>
#include <string_view>

namespace vyndar {

class SavedTerminalMode {
 public:
  SavedTerminalMode() = default;
  SavedTerminalMode(const SavedTerminalMode&) = delete;
  SavedTerminalMode& operator=(const SavedTerminalMode&) = delete;
  ~SavedTerminalMode() { Restore(); }

  // Remembers the mode of the terminal on `fd` and puts it in raw mode.
  // `leaveSequence` (at most 63 bytes) is written to the terminal before
  // its mode is put back, to undo what the program switched on there.
  // False when `fd` is not a terminal.
  bool MakeRaw(int fd, std::string_view leaveSequence = {});
  // Writes the leave sequence and puts the remembered mode back.
  void Restore();
  bool Active() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  termios mode_{};
  std::string leave_;
  int slot_ = -1;  // the copy the signal path restores from
};

// Puts back every remembered mode; safe to call from a signal handler.
void RestoreAllTerminalModes();

}  // namespace vyndar
