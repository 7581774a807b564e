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

#include <optional>
#include <string>
#include <string_view>

#include "door/door_session.h"
#include "platform/line.h"
#include "platform/screen_model.h"

namespace vyndar {

// The environment variable in which a program tells the other one it
// starts in its place the caller's colours, when it knows them: the other
// program's screen model starts with them.
inline constexpr const char* CALLER_COLOURS_VARIABLE = "VYNDAR_CALLER_COLOURS";

// Whether the session's caller gets the changes: an ANSI caller only,
// always or never as the command line says, else a caller whose connect
// rate is below 19,200 bit/s (a modem caller).
bool SendsScreenChanges(const DoorSession& session);

class CallerOutput : public Line {
 public:
  // `session` tells at each flush whether the changes may be sent;
  // `carriedColours` is the value of CALLER_COLOURS_VARIABLE.
  CallerOutput(Line& line, const DoorSession& session, std::string_view carriedColours);
  // Sends what is pending.
  ~CallerOutput() override;
  CallerOutput(const CallerOutput&) = delete;
  CallerOutput& operator=(const CallerOutput&) = delete;

  // These bytes go out exactly as they are, with what is pending, in the
  // next write: they are for the modem, not for the screen.
  void SendExactly(std::string_view bytes);
  // The caller's screen as the bytes sent so far leave it.
  const ScreenModel& CallerScreen() const { return shown_; }
  // The value of CALLER_COLOURS_VARIABLE for the program that starts next;
  // empty when the colours are not known for sure.
  std::string CarriedColours() const;

  bool Open(const LineOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return line_.IsOpen(); }
  void DiscardInput() override { line_.DiscardInput(); }
  int BytesWaiting() override { return line_.BytesWaiting(); }
  int ReadByte() override { return line_.ReadByte(); }
  void Send(std::string_view bytes) override;
  void Flush() override;
  void SetWriteLimits(int stalledSeconds, int secondsLeft) override {
    line_.SetWriteLimits(stalledSeconds, secondsLeft);
  }
  void LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) override;
  bool CarrierLost() override { return line_.CarrierLost(); }
  void SetCarrierWatch(bool on) override { line_.SetCarrierWatch(on); }
  void SetDtr(bool on) override { line_.SetDtr(on); }
  int WaitHandle() const override { return line_.WaitHandle(); }
  bool CarrierShowsOnlyWhenAsked() const override { return line_.CarrierShowsOnlyWhenAsked(); }

 private:
  std::optional<std::string> ShortestChanges(const ScreenModel& next, const FeedNotes& notes) const;

  Line& line_;
  const DoorSession& session_;
  // What the caller's screen is known to be when the line opens.
  ScreenModel atOpen_;
  ScreenModel shown_;
  std::string pending_;
  bool exactly_ = false;
};

}  // namespace vyndar
