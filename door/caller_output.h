#pragma once
// The door's output to the caller. Every byte the door sends passes
// through a model of the caller's screen, so the door knows what the
// caller sees, where the cursor is and in which colours the next glyph
// comes. At each flush (one a wait) the line gets either the door's own
// bytes or, when sending the changes is on and they are shorter, the
// changes from the caller's last screen to the new one (door/screen_changes.h):
// the same screen, cursor and colours either way, with the bells rung.
// The door's own bytes go out as they are while the model is not sure of
// the caller's screen (bytes whose effect differs between terminals, until
// the next full clear) and when they hold a sequence the terminal must get
// itself (the cursor position query).

#include <string>
#include <string_view>

#include "door/door_session.h"
#include "platform/line.h"
#include "platform/screen_model.h"

namespace vyndar {

// Whether the session's caller gets the changes: an ANSI caller only,
// always or never as the command line says, else a caller whose connect
// rate is below 19,200 bit/s (a modem caller).
bool SendsScreenChanges(const DoorSession& session);

class CallerOutput : public Line {
 public:
  // `session` tells at each flush whether the changes may be sent.
  CallerOutput(Line& line, const DoorSession& session);

  // These bytes go out exactly as they are, with what is pending, in the
  // next write: they are for the modem, not for the screen.
  void SendExactly(std::string_view bytes);
  // The caller's screen as the bytes sent so far leave it.
  const ScreenModel& CallerScreen() const { return shown_; }

  int Open(const LineOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return line_.IsOpen(); }
  void DiscardInput() override { line_.DiscardInput(); }
  int BytesWaiting() override { return line_.BytesWaiting(); }
  int ReadByte() override { return line_.ReadByte(); }
  void Send(std::string_view bytes) override;
  void Flush() override;
  bool CarrierLost() override { return line_.CarrierLost(); }
  void SetCarrierWatch(bool on) override { line_.SetCarrierWatch(on); }
  void SetDtr(bool on) override { line_.SetDtr(on); }
  int WaitHandle() const override { return line_.WaitHandle(); }

 private:
  Line& line_;
  const DoorSession& session_;
  ScreenModel shown_;
  std::string pending_;
  bool exactly_ = false;
};

}  // namespace vyndar
