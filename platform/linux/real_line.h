#pragma once
// The caller's line on Linux, in one of its three modes:
//   direct: a serial device, /dev/ttyS<comPort-1> or the device that the
//     environment variable VYNDAR_LINE names (a USB adapter, a pty), in
//     raw mode with the flow control asked for, its speed left as it is
//     and HUPCL cleared so that leaving the door does not hang up;
//   FOSSIL: standard input and output, as the BBS handed them over;
//   socket: a connected socket the BBS handed over, its descriptor
//     inherited. The caller's telnet commands are taken out of the input
//     (TelnetFilter); the door sends no negotiation of its own, as the host
//     has done it (and the stream may be SSH). The socket's own flags are
//     left alone, as the host shares them.
// Whatever the mode, the bytes sent are put in the caller's charset
// (ToCallerCharset) on their way out.
// Carrier comes from the modem lines where the device has them; otherwise
// (a pty, a socket, a pipe) it holds until end of file, a failed write,
// SIGHUP, SIGTERM or the end of the parent process (hangup_signals.h).
//
// Writes never block: a caller who stops reading cannot hold the door in a
// write. A write waits in poll() for the line to take bytes, looking at the
// carrier meanwhile, within the write limits the door sets.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/line.h"
#include "platform/linux/saved_terminal_mode.h"
#include "platform/telnet_filter.h"

namespace vyndar {

class RealLine : public Line {
 public:
  // The descriptors FOSSIL mode uses (standard input and output unless a
  // test hands in others).
  explicit RealLine(int standardInput = STDIN_FILENO, int standardOutput = STDOUT_FILENO);
  ~RealLine() override;
  RealLine(const RealLine&) = delete;
  RealLine& operator=(const RealLine&) = delete;

  bool Open(const LineOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return open_; }

  void DiscardInput() override;
  int BytesWaiting() override;
  int ReadByte() override;

  void Send(std::string_view bytes) override;
  void Flush() override;

  void SetWriteLimits(int stalledSeconds, int secondsLeft) override;
  // real_line_last_screen.cpp
  void LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) override;

  bool CarrierLost() override;
  void SetCarrierWatch(bool on) override { watch_ = on; }
  void SetDtr(bool on) override;

  int WaitHandle() const override { return open_ ? inputFd_ : -1; }
  // A hang-up on stdio, a socket or a pty ends a wait on the line; a carrier
  // dropped on a device's modem lines may not.
  bool CarrierShowsOnlyWhenAsked() const override { return open_ && hasModemLines_; }

  // The device of direct mode: $VYNDAR_LINE, else /dev/ttyS<comPort-1>;
  // empty when neither names one.
  static std::string DevicePath(int comPort);

 private:
  using Moment = std::chrono::steady_clock::time_point;
  static Moment Now() { return std::chrono::steady_clock::now(); }
  // What the output goes to, for knowing when it has reached the caller.
  enum class OutputKind {
    SerialTerminal,  // a terminal with modem lines: its queue and tcdrain
    Terminal,        // a pseudo-terminal or a console: ask the caller's terminal
    Socket,          // the kernel's send queue
    Pipe,            // the bytes the reader has not taken yet
    Other,           // a file: nothing to wait for
  };

  bool OpenDevice(const LineOptions& options);
  bool OpenStandardIo();
  bool OpenSocket(int handle);
  static OutputKind KindOfOutput(int fd);
  // Sends what is pending, waiting at most until `bound` (and the write
  // limits) for the line to take it.
  void SendPending(std::optional<Moment> bound);
  // One write of what is pending from `sent` on; as write(2).
  ssize_t WriteSome(std::size_t sent);
  // Reads what has arrived into the receive buffer, without waiting.
  // True when something was read (telnet commands alone leave the buffer
  // empty).
  bool ReceiveAvailable();
  // Until the line takes bytes again; false when the caller is gone or
  // `deadline` has passed (the caller then counts as gone).
  bool WaitUntilWritable(std::optional<Moment> deadline);
  // The earliest of the write limits and `bound`, for a write that last
  // got bytes out at `lastProgress`.
  std::optional<Moment> WriteDeadline(Moment lastProgress, std::optional<Moment> bound) const;
  bool ModemCarrierDropped() const;
  // The caller is gone: carrier lost, hung up, or the line dead.
  bool Gone();

  // real_line_last_screen.cpp
  bool AwaitCursorReport(Moment bound);
  bool AwaitEmptyOutputQueue(Moment bound);
  // Bytes sent and not yet taken at the far end, where the kernel tells.
  int QueuedOutput() const;
  // Waits until `until`, or until the caller hangs up.
  void HoldUntil(Moment until);
  // Waits up to `milliseconds`, woken only by a hang-up; false after one.
  bool SleepWatchingHangup(int milliseconds);

  int standardInput_;
  int standardOutput_;
  int inputFd_ = -1;
  int outputFd_ = -1;
  int deviceFd_ = -1;  // direct mode only: the descriptor this line opened
  std::optional<termios> deviceModeBefore_;
  SavedTerminalMode standardInputMode_;
  bool hasModemLines_ = false;
  bool socket_ = false;
  OutputKind outputKind_ = OutputKind::Other;
  // Standard output as the host shares it, in blocking mode: each write
  // makes it non-blocking for the moment of the write only, so the host's
  // own use of it stays as it was.
  bool outputShared_ = false;
  std::chrono::milliseconds stallLimit_{0};
  std::optional<Moment> callerTimeEnd_;
  CallerCharset charset_ = CallerCharset::Cp437;
  TelnetFilter telnet_;
  bool watchingHangup_ = false;
  bool open_ = false;
  bool watch_ = true;
  bool carrierGone_ = false;

  std::string received_;
  std::size_t readPosition_ = 0;
  std::string pending_;
};

}  // namespace vyndar
