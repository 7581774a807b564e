#pragma once
// The sysop's local screen and keyboard. The screen is always the model;
// a console with a real terminal also shows the model there and reads the
// sysop's keys from it. Only this keyboard ever produces sysop keys.
//
// The sysop can have the terminal show an empty screen instead (the local
// display off): the model goes on being kept meanwhile, so that it still
// holds the session's screen when it is shown again or saved.

#include <optional>
#include <string_view>

#include "platform/key.h"
#include "platform/screen_model.h"

namespace vyndar {

// What came of offering a console to the sysop's monitor.
enum class MonitorOffer {
  Offered,     // the node's monitor socket is this session's
  NotOffered,  // a console with a terminal of its own, or no socket could be made
  NodeTaken,   // another session that is still running serves the node's socket
};

class Console {
 public:
  virtual ~Console() = default;

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }

  // Text with ANSI sequences, at the cursor.
  void Write(std::string_view bytes) { screen_.Feed(bytes); }

  // Whether the terminal shows the model (else an empty screen), and what
  // it is to show.
  void ShowScreen(bool shown) { shown_ = shown; }
  const ScreenModel& ShownScreen() const;

  // The next key, nothing when none is waiting.
  virtual std::optional<Key> ReadKey() = 0;
  virtual void DiscardKeys() = 0;
  virtual void Beep() = 0;
  // A file descriptor to wait on for keys, or -1 when there is no keyboard.
  virtual int KeyboardHandle() const = 0;
  // Shows the model's changes on the real terminal (nothing when headless).
  virtual void Present() = 0;
  // Hands the terminal back in its normal mode (for the sysop's shell) and
  // takes it again afterwards.
  virtual void ReleaseTerminal() = 0;
  virtual void ReclaimTerminal() = 0;
  // The session of node `nodeNumber` has a caller: a console without a
  // terminal of its own offers itself to the sysop's monitor program
  // (vyndar-monitor); the others do nothing.
  virtual MonitorOffer OfferToMonitor(int /*nodeNumber*/) { return MonitorOffer::NotOffered; }
  // This program is about to start the other one in its place, for the
  // same session: what the session keeps across the change (the monitor
  // socket) is handed on. ReclaimTerminal takes it back should the start fail.
  virtual void HandOnToNextProgram() {}

 private:
  ScreenModel screen_;
  bool shown_ = true;
};

}  // namespace vyndar
