#pragma once
// The caller's connection. Production drives a serial device, the
// standard input/output the BBS handed over, or a connected socket it
// handed over; tests use FakeLine.

#include <string_view>

namespace vyndar {

// What the caller's terminal makes of the door's code page 437 bytes
// (platform/linux/caller_charset.h):
//   Cp437: it shows code page 437, every byte goes out as it is;
//   Printable: the host converts code page 437 for the caller and drops
//     the glyphs the PC keeps among the control codes, so those few go out
//     as printable look-alikes;
//   Utf8: the caller's terminal takes UTF-8 and nothing in between
//     converts, so every glyph goes out as its UTF-8 character.
enum class CallerCharset { Cp437, Printable, Utf8 };

struct LineOptions {
  int comPort = 0;      // 1..15; direct mode opens /dev/ttyS<comPort-1>
  bool fossil = false;  // drive the line through standard input/output
  // The connected socket the host handed over (its descriptor number, as
  // the drop file gives it), or -1. When set, the socket is the line and
  // comPort and fossil do not matter. The socket stays open when the line
  // closes (the host owns it; the other program opens it again).
  int socketHandle = -1;
  CallerCharset charset = CallerCharset::Cp437;
  bool flowXonXoff = true;
  bool flowRtsCts = true;
};

class Line {
 public:
  virtual ~Line() = default;

  // Opens the line: true when it is ready, false when it could not be
  // opened (for a socket line: the handle is not a connected stream socket).
  virtual bool Open(const LineOptions& options) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual void DiscardInput() = 0;
  virtual int BytesWaiting() = 0;
  // The next received byte (0..255), or -1 when nothing is waiting.
  virtual int ReadByte() = 0;

  // Output is collected and goes out with Flush, one write per poll turn.
  virtual void Send(std::string_view bytes) = 0;
  virtual void Flush() = 0;

  // How long a write may wait for the line to take bytes, as when the
  // caller has stopped reading: `stalledSeconds` without a byte taken (0
  // or less: no such limit), and never past `secondsLeft` from now, the end
  // of the caller's time. Past either the caller counts as gone: what is
  // pending is dropped and CarrierLost says so.
  virtual void SetWriteLimits(int stalledSeconds, int secondsLeft) = 0;

  // The end of a call after the door's last words: sends what is pending
  // and waits until it has reached the caller and has been on the caller's
  // screen for `shownMs`, but no longer than `mostMs` in all. A hang-up or
  // a dead line ends the wait at once. `askTerminal` says that the
  // caller's terminal answers the cursor-position query ESC[6n: where the
  // line cannot tell whether its output has arrived (a pseudo-terminal,
  // whose host may not have read it yet), the answer to a query sent
  // after the last words tells.
  virtual void LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) = 0;

  // True when the line is open and the caller is gone (carrier dropped,
  // hang-up, end of file, a failed write, a write the caller did not take
  // within the write limits, SIGHUP).
  virtual bool CarrierLost() = 0;
  // The carrier-loss notification: while off, CarrierLost is not reported
  // to the door (used around the hang-up).
  virtual void SetCarrierWatch(bool on) = 0;
  virtual void SetDtr(bool on) = 0;

  // A file descriptor to wait on for input, or -1.
  virtual int WaitHandle() const = 0;
  // Whether a lost carrier shows only when CarrierLost asks, not on the
  // wait handle (a serial device's modem lines): waits ask every second.
  virtual bool CarrierShowsOnlyWhenAsked() const { return false; }
};

}  // namespace vyndar
