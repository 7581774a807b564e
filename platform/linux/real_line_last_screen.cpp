// The end of a call: the door's last words reach the caller and stay on
// the caller's screen a moment before the program ends and the host takes
// the line back (hosts close the connection or clear the screen at once).
// How the line learns that its bytes have arrived depends on what it is:
//   a serial terminal: its output queue runs empty, then tcdrain;
//   a socket: the kernel's send queue runs empty (the far end has them);
//   a pipe: the reader has taken every byte;
//   a pseudo-terminal: the kernel cannot tell whether the host on its other
//     side has read and passed on the bytes, so the caller's terminal is
//     asked for its cursor position; it answers only once everything sent
//     before the question has arrived.
// The answer is read off the line, so the host never reads it as keys.

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>

#include "platform/cursor_report.h"
#include "platform/linux/real_line.h"

namespace vyndar {

namespace {

constexpr std::string_view CURSOR_POSITION_QUERY = "\x1b[6n";
// How often an output queue is looked at while it empties.
constexpr int QUEUE_RECHECK_MS = 20;
// The longest sleep between two looks at the modem's carrier.
constexpr int CARRIER_RECHECK_MS = 1000;

int MillisecondsUntil(std::chrono::steady_clock::time_point moment) {
  const auto now = std::chrono::steady_clock::now();
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - now).count();
  return static_cast<int>(std::clamp<int64_t>(left, 0, CARRIER_RECHECK_MS));
}

}  // namespace

void RealLine::LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) {
  if (!open_ || Gone()) return;
  const Moment start = Now();
  const Moment bound = start + std::chrono::milliseconds(mostMs);
  const bool ask = askTerminal && outputKind_ == OutputKind::Terminal;
  if (ask) {
    DiscardInput();  // an answer read from here on is the answer to this query
    Send(CURSOR_POSITION_QUERY);
  }
  SendPending(bound);
  if (Gone()) return;
  const bool arrived = ask ? AwaitCursorReport(bound) : AwaitEmptyOutputQueue(bound);
  if (Gone()) return;
  if (arrived) HoldUntil(std::min(start + std::chrono::milliseconds(shownMs), bound));
  // An answer still on its way is not to reach the host as keys: what has
  // come of it so far goes.
  if (ask && !arrived) DiscardInput();
}

bool RealLine::AwaitCursorReport(Moment bound) {
  CursorReportWatch watch;
  while (true) {
    for (int byte = ReadByte(); byte >= 0; byte = ReadByte()) {
      if (watch.Take(static_cast<uint8_t>(byte))) return true;
    }
    if (Gone() || Now() >= bound) return false;
    pollfd input{inputFd_, POLLIN, 0};
    poll(&input, 1, MillisecondsUntil(bound));  // the next ReadByte sees a hang-up
  }
}

bool RealLine::AwaitEmptyOutputQueue(Moment bound) {
  while (QueuedOutput() > 0) {
    if (Now() >= bound) return false;
    if (!SleepWatchingHangup(std::min(QUEUE_RECHECK_MS, MillisecondsUntil(bound)))) return false;
  }
  // The last bytes may still be in the device's own buffer, which empties
  // in a few milliseconds.
  if (outputKind_ == OutputKind::SerialTerminal) tcdrain(outputFd_);
  return true;
}

int RealLine::QueuedOutput() const {
  int queued = 0;
  switch (outputKind_) {
    case OutputKind::SerialTerminal:
      if (ioctl(outputFd_, TIOCOUTQ, &queued) != 0) return 0;
      return queued;
    case OutputKind::Socket:
      if (ioctl(outputFd_, SIOCOUTQ, &queued) != 0) return 0;
      return queued;
    case OutputKind::Pipe:
      if (ioctl(outputFd_, FIONREAD, &queued) != 0) return 0;
      return queued;
    case OutputKind::Terminal:
    case OutputKind::Other: return 0;
  }
  return 0;
}

void RealLine::HoldUntil(Moment until) {
  while (Now() < until) {
    if (!SleepWatchingHangup(MillisecondsUntil(until))) return;
  }
}

// Keys the caller types meanwhile do not end the sleep: they stay for the
// host. Only the far end going does (POLLHUP and POLLRDHUP), or a signal.
bool RealLine::SleepWatchingHangup(int milliseconds) {
  pollfd input{inputFd_, POLLRDHUP, 0};
  const int ready = poll(&input, 1, milliseconds);
  if (ready > 0 && (input.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0) {
    carrierGone_ = true;
  }
  return !Gone();
}

}  // namespace vyndar
