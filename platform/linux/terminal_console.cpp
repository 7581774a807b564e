/*
 * Drives a terminal as a console through a taken and a released state. While taken, Present sends
 * the renderer's changes out, and ReadKey passes arriving bytes through the decoder. Once the
 * output or the keyboard is found dead, its flag stays set and that direction is no longer used.
 */
#include "platform/linux/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/hangup_signals.h"

namespace vyndar {

TerminalConsole::TerminalConsole(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd) {
  InstallHangupSignals();  // a hang-up in a local session puts the terminal back before the end
  Take();
}

TerminalConsole::~TerminalConsole() { ReleaseTerminal(); }

void TerminalConsole::Take() {
  if (taken_) return;
  // MakeRaw registers the leave sequence before the screen is switched, so a fatal signal in
  // between can still undo the switch.
  mode_.MakeRaw(inputFd_, GIVE_TERMINAL_BACK);
  WriteToTerminal(TAKE_TERMINAL);
  renderer_.Invalidate();
  taken_ = true;
}

void TerminalConsole::ReleaseTerminal() {
  if (!taken_) return;
  mode_.Restore();  // writes GIVE_TERMINAL_BACK first
  // Half a key sequence from before the release must not join with bytes typed after the terminal
  // is reclaimed.
  decoder_.Clear();
  taken_ = false;
}

void TerminalConsole::ReclaimTerminal() {
  Take();
  Present();
}

void TerminalConsole::WriteToTerminal(std::string_view bytes) {
  std::size_t written = 0;
  while (!terminalGone_ && written < bytes.size()) {
    const ssize_t n = write(outputFd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{outputFd_, POLLOUT, 0};
      poll(&output, 1, 1000);
    } else {
      terminalGone_ = true;  // the sysop's terminal is closed: show nothing more
    }
  }
}

void TerminalConsole::Present() {
  if (!taken_ || terminalGone_) return;
  int rows = SCREEN_ROWS;
  int cols = SCREEN_COLS;
  winsize size{};
  // Asked anew each time, so a resized window is noticed at the next Present; an unknown or zero
  // size leaves the model's own.
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  }
  const std::string changes = renderer_.Render(ShownScreen(), rows, cols);
  if (!changes.empty()) WriteToTerminal(changes);
}

bool TerminalConsole::ReadTerminal(int milliseconds) {
  if (keyboardGone_ || !taken_) return false;
  pollfd input{inputFd_, POLLIN, 0};
  if (poll(&input, 1, milliseconds) <= 0) return false;
  char buffer[256];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }
  // Zero bytes means end of file; EAGAIN and EINTR are passing conditions and leave the keyboard
  // in use.
  if (n == 0 || (errno != EAGAIN && errno != EINTR)) keyboardGone_ = true;  // no more keys ever
  return false;
}

std::optional<Key> TerminalConsole::ReadKey() {
  Present();
  ReadTerminal(0);
  // A sequence begun but not finished: give the rest a moment to come.
  while (decoder_.Pending()) {
    // Each read that brings bytes starts the wait afresh. With the keyboard gone ReadTerminal
    // returns false at once, so the decoder is told without delay.
    if (!ReadTerminal(ESCAPE_WAIT_MS)) decoder_.NoMoreBytes();
  }
  return decoder_.Next();
}

void TerminalConsole::DiscardKeys() {
  decoder_.Clear();
  // Keys not yet read wait in the kernel's queue, which clearing the decoder does not touch.
  if (taken_ && !keyboardGone_) tcflush(inputFd_, TCIFLUSH);
}

void TerminalConsole::Beep() { WriteToTerminal("\a"); }

}  // namespace vyndar
