#pragma once
// The console on the sysop's own terminal: the terminal is put in raw mode
// and switched to its alternate screen, shows the screen model through the
// renderer, and its keys come through the keyboard decoder. Everything is
// put back when the console is destroyed, around the sysop's shell
// (ReleaseTerminal / ReclaimTerminal), at exit and on a fatal signal.

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/linux/saved_terminal_mode.h"
#include "platform/linux/terminal_renderer.h"

namespace vyndar {

class TerminalConsole : public Console {
 public:
  TerminalConsole(int inputFd, int outputFd);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Also brings the terminal up to date: the door asks for keys on every
  // turn of its waits.
  std::optional<Key> ReadKey() override;
  void DiscardKeys() override;
  void Beep() override;
  int KeyboardHandle() const override { return keyboardGone_ || !taken_ ? -1 : inputFd_; }
  void Present() override;
  void ReleaseTerminal() override;
  void ReclaimTerminal() override;

 private:
  void Take();
  void WriteToTerminal(std::string_view bytes);
  // Feeds what the terminal has sent to the decoder, waiting up to
  // `milliseconds` for it. False when nothing came.
  bool ReadTerminal(int milliseconds);

  int inputFd_;
  int outputFd_;
  bool taken_ = false;
  bool keyboardGone_ = false;
  bool terminalGone_ = false;
  SavedTerminalMode mode_;
  TerminalRenderer renderer_;
  KeyDecoder decoder_;
};

}  // namespace vyndar
