/*
 * Carries bytes between the door and its caller over a serial device, a connected socket or
 * standard input and output. Open chooses one of them and sets the descriptors that reading and
 * writing use until Close. Input is read a chunk at a time into received_, and only when the
 * previous chunk is used up; output collects in pending_ until a flush. A dead line found on the
 * way sets carrierGone_, which lasts until the next Open, stops further reading and makes later
 * output be dropped.
 */
#include "platform/linux/real_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/linux/caller_charset.h"
#include "platform/linux/connected_socket.h"
#include "platform/linux/hangup_signals.h"

namespace vyndar {

namespace {

constexpr std::size_t RECEIVE_CHUNK = 4096;
// Output is sent at the latest when this much has been collected, so that
// a long file does not pile up in memory before the next Flush.
constexpr std::size_t MOST_PENDING_OUTPUT = 64 * 1024;
// How long a held-up write waits before it looks at the carrier again.
constexpr int WRITE_RECHECK_MS = 1000;

bool IsOpenDescriptor(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

}  // namespace

RealLine::RealLine(int standardInput, int standardOutput)
    : standardInput_(standardInput), standardOutput_(standardOutput) {
  InstallHangupSignals();
}

RealLine::~RealLine() {
  Close();
  if (watchingHangup_) StopWatchingHangup();
}

std::string RealLine::DevicePath(int comPort) {
  // A non-empty variable wins over the port number. Otherwise port 1 gives /dev/ttyS0, and a port
  // below 1 gives an empty path, which OpenDevice refuses.
  if (const char* named = std::getenv("VYNDAR_LINE"); named != nullptr && *named != '\0')
    return named;
  if (comPort < 1) return {};
  return "/dev/ttyS" + std::to_string(comPort - 1);
}

bool RealLine::Open(const LineOptions& options) {
  Close();
  // A socket handle goes before the fossil option, and that before the COM port.
  const bool opened = options.socketHandle >= 0 ? OpenSocket(options.socketHandle)
                      : options.fossil          ? OpenStandardIo()
                                                : OpenDevice(options);
  if (!opened) return false;
  charset_ = options.charset;
  telnet_ = TelnetFilter{};
  open_ = true;
  carrierGone_ = false;
  received_.clear();
  readPosition_ = 0;
  // Started once per object and kept across Close and a new Open, because the destructor stops it
  // just once.
  if (!watchingHangup_) StartWatchingHangup();
  watchingHangup_ = true;
  return true;
}

bool RealLine::OpenStandardIo() {
  if (!IsOpenDescriptor(standardInput_) || !IsOpenDescriptor(standardOutput_)) return false;
  inputFd_ = standardInput_;
  outputFd_ = standardOutput_;
  standardInputMode_.MakeRaw(inputFd_);  // does nothing unless it is a terminal
  hasModemLines_ = false;
  outputKind_ = KindOfOutput(outputFd_);
  const bool blocking = (fcntl(outputFd_, F_GETFL) & O_NONBLOCK) == 0;
  // O_NONBLOCK belongs to the open file, which other processes may share through their own
  // descriptors. A blocking output therefore stays blocking, and WriteSome sets the flag only
  // around its write. Sockets don't need this, as send takes MSG_DONTWAIT.
  outputShared_ = blocking && outputKind_ != OutputKind::Socket;
  return true;
}

bool RealLine::OpenSocket(int handle) {
  if (!IsConnectedStreamSocket(handle)) return false;
  // deviceFd_ stays -1, so Close flushes but leaves the handle itself open.
  inputFd_ = outputFd_ = handle;
  hasModemLines_ = false;
  socket_ = true;
  outputKind_ = OutputKind::Socket;
  return true;
}

RealLine::OutputKind RealLine::KindOfOutput(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return OutputKind::Other;
  if (S_ISSOCK(status.st_mode)) return OutputKind::Socket;
  if (S_ISFIFO(status.st_mode)) return OutputKind::Pipe;
  if (!isatty(fd)) return OutputKind::Other;
  int modemLines = 0;
  // A terminal that answers TIOCMGET has modem lines; a pseudo-terminal, for one, does not.
  return ioctl(fd, TIOCMGET, &modemLines) == 0 ? OutputKind::SerialTerminal : OutputKind::Terminal;
}

bool RealLine::OpenDevice(const LineOptions& options) {
  const std::string path = DevicePath(options.comPort);
  if (path.empty()) return false;
  // Non-blocking: the open must not wait for a carrier.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios mode{};
  // Also turns away a path that opens but is not a terminal.
  if (tcgetattr(fd, &mode) != 0) {
    close(fd);
    return false;
  }
  deviceModeBefore_ = mode;
  cfmakeraw(&mode);  // leaves the speed alone
  mode.c_cflag |= CREAD;
  mode.c_cflag &= ~HUPCL;
  // Each flow control flag is set or cleared outright, since the mode starts from whatever the
  // device had before.
  if (options.flowRtsCts) {
    mode.c_cflag |= CRTSCTS;
  } else {
    mode.c_cflag &= ~CRTSCTS;
  }
  if (options.flowXonXoff) {
    mode.c_iflag |= IXON | IXOFF;
  } else {
    mode.c_iflag &= ~(IXON | IXOFF);
  }
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &mode);
  int modemLines = 0;
  // Without modem lines the carrier cannot be read, and ModemCarrierDropped then answers false.
  hasModemLines_ = ioctl(fd, TIOCMGET, &modemLines) == 0;
  deviceFd_ = inputFd_ = outputFd_ = fd;
  outputKind_ = KindOfOutput(fd);
  return true;
}

void RealLine::Close() {
  if (!open_) return;
  // Has to come while open_ is true and the descriptor is open, or SendPending would drop the
  // collected bytes. It can wait for as long as the write limits allow.
  Flush();
  if (deviceFd_ >= 0) {
    if (deviceModeBefore_) {
      termios mode = *deviceModeBefore_;
      mode.c_cflag &= ~HUPCL;  // closing must not hang up the caller
      tcsetattr(deviceFd_, TCSANOW, &mode);
    }
    close(deviceFd_);
    deviceFd_ = -1;
    deviceModeBefore_.reset();
  }
  standardInputMode_.Restore();
  inputFd_ = outputFd_ = -1;
  socket_ = false;
  outputKind_ = OutputKind::Other;
  outputShared_ = false;
  open_ = false;
  received_.clear();
  readPosition_ = 0;
}

// Refills an empty buffer only. False can therefore also mean that unread bytes are left, which is
// why BytesWaiting and ReadByte look at the buffer and not at the result.
bool RealLine::ReceiveAvailable() {
  if (!open_ || carrierGone_ || readPosition_ < received_.size()) return false;
  received_.clear();
  readPosition_ = 0;
  pollfd input{inputFd_, POLLIN, 0};
  // Standard input may be a blocking descriptor, so the read is tried only when poll reports
  // something.
  if (poll(&input, 1, 0) <= 0) return false;
  // POLLHUP and POLLERR go on to the read: bytes that arrived before the hang-up are still
  // delivered, and end of file or an error ends the line after them.
  if (input.revents & POLLNVAL) {
    carrierGone_ = true;
    return false;
  }
  char buffer[RECEIVE_CHUNK];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    const std::string_view bytes(buffer, static_cast<std::size_t>(n));
    if (socket_) {
      received_ = telnet_.Filter(bytes);
    } else {
      received_.assign(bytes);
    }
    // Holds even when the filter leaves nothing of the chunk; ReadByte then finds an empty buffer
    // and returns -1.
    return true;
  }
  if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    carrierGone_ = true;  // end of file, EIO after a hang-up, ...
  }
  return false;
}

void RealLine::DiscardInput() {
  received_.clear();
  readPosition_ = 0;
  if (!open_) return;
  if (isatty(inputFd_)) {
    tcflush(inputFd_, TCIFLUSH);
    return;
  }
  // A socket or pipe: read off what is there now (a bounded amount).
  for (int chunk = 0; chunk < 16 && ReceiveAvailable(); ++chunk) {
    // Without this the next ReceiveAvailable would see unread bytes and stop. Sixteen chunks of
    // 4096 take off at most 65536 bytes.
    received_.clear();
    readPosition_ = 0;
  }
}

int RealLine::BytesWaiting() {
  ReceiveAvailable();
  // Counts the buffer alone, not what the system still holds: with 10 bytes received and 3 read it
  // gives 7.
  return static_cast<int>(received_.size() - readPosition_);
}

int RealLine::ReadByte() {
  ReceiveAvailable();
  if (readPosition_ >= received_.size()) return -1;
  // Through unsigned char, byte 0xFF comes out as 255 and cannot be mistaken for the -1 of no
  // input.
  return static_cast<unsigned char>(received_[readPosition_++]);
}

void RealLine::Send(std::string_view bytes) {
  if (!open_) return;
  pending_ += ToCallerCharset(bytes, charset_);
  if (pending_.size() >= MOST_PENDING_OUTPUT) Flush();
}

void RealLine::Flush() { SendPending(std::nullopt); }

void RealLine::SetWriteLimits(int stalledSeconds, int secondsLeft) {
  // Zero or less turns the stall limit off. For secondsLeft it means the time is already up, so
  // the next write that has to wait ends the line.
  stallLimit_ = std::chrono::seconds(std::max(stalledSeconds, 0));
  callerTimeEnd_ = Now() + std::chrono::seconds(std::max(secondsLeft, 0));
}

// Bytes not sent by the time the loop ends are dropped, whatever ended it. The bound is one more
// deadline beside the two write limits.
void RealLine::SendPending(std::optional<Moment> bound) {
  if (pending_.empty()) return;
  if (!open_ || carrierGone_ || HangupSignalled()) {
    pending_.clear();
    return;
  }
  std::size_t sent = 0;
  Moment lastProgress = Now();
  while (sent < pending_.size()) {
    const ssize_t n = WriteSome(sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      // Only the stall limit starts again with progress; the bound and the end of the caller's
      // time stay where they are.
      lastProgress = Now();
    } else if (n < 0 && errno == EINTR) {
      // Another signal just repeats the write.
      if (HangupSignalled()) break;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitUntilWritable(WriteDeadline(lastProgress, bound))) break;
    } else {
      carrierGone_ = true;  // EPIPE, EIO, ...
      break;
    }
  }
  pending_.clear();
}

std::optional<RealLine::Moment> RealLine::WriteDeadline(Moment lastProgress,
                                                        std::optional<Moment> bound) const {
  std::optional<Moment> deadline = bound;
  // Keeps the earliest limit: with progress at second 100, a stall limit of 60 and the caller's
  // time ending at 130, the deadline is 130. With no limits it stays empty, and the wait goes on
  // while the carrier holds.
  const auto take = [&deadline](Moment limit) {
    if (!deadline || limit < *deadline) deadline = limit;
  };
  if (stallLimit_.count() > 0) take(lastProgress + stallLimit_);
  if (callerTimeEnd_) take(*callerTimeEnd_);
  return deadline;
}

ssize_t RealLine::WriteSome(std::size_t sent) {
  const char* from = pending_.data() + sent;
  const std::size_t length = pending_.size() - sent;
  // Without waiting, so that a caller who stops reading cannot hold the
  // door in the write: the carrier is looked at while it waits to write.
  if (outputKind_ == OutputKind::Socket) {
    // MSG_NOSIGNAL turns a closed connection into EPIPE instead of a SIGPIPE that could end the
    // door.
    return send(outputFd_, from, length, MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  if (!outputShared_) return write(outputFd_, from, length);
  const int flags = fcntl(outputFd_, F_GETFL);
  fcntl(outputFd_, F_SETFL, flags | O_NONBLOCK);
  const ssize_t n = write(outputFd_, from, length);
  // The fcntl below may change errno, by which SendPending tells a full output from a broken one.
  const int writeError = errno;
  fcntl(outputFd_, F_SETFL, flags);
  errno = writeError;
  return n;
}

bool RealLine::WaitUntilWritable(std::optional<Moment> deadline) {
  while (true) {
    int waitMs = WRITE_RECHECK_MS;
    if (deadline) {
      // Rounded up, so that 0.4 ms left becomes a wait of 1 ms and not an early end.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Now()).count();
      if (left <= 0) {
        carrierGone_ = true;  // the caller has not taken a byte for too long
        return false;
      }
      // With 2500 ms left the waits are 1000, 1000 and 500, with a look at the carrier after each.
      waitMs = static_cast<int>(std::min<int64_t>(waitMs, left));
    }
    pollfd output{outputFd_, POLLOUT, 0};
    const int ready = poll(&output, 1, waitMs);
    if (ready > 0) {
      if (output.revents & POLLOUT) return true;
      carrierGone_ = true;  // POLLERR, POLLHUP, POLLNVAL
      return false;
    }
    if (ready < 0 && errno != EINTR) {
      carrierGone_ = true;
      return false;
    }
    // Held back by flow control or a full buffer: go on while the caller is there.
    if (HangupSignalled()) return false;
    if (ModemCarrierDropped()) {
      carrierGone_ = true;
      return false;
    }
  }
}

bool RealLine::ModemCarrierDropped() const {
  if (!hasModemLines_) return false;
  int modemLines = 0;
  // A failed query counts as carrier present.
  if (ioctl(inputFd_, TIOCMGET, &modemLines) != 0) return false;
  return (modemLines & TIOCM_CD) == 0;
}

// Does not read, so an end of file not yet met goes unnoticed here, and watch_ plays no part.
bool RealLine::Gone() {
  if (!carrierGone_ && (HangupSignalled() || ModemCarrierDropped())) carrierGone_ = true;
  return carrierGone_;
}

bool RealLine::CarrierLost() {
  if (!open_) return false;
  if (!carrierGone_) {
    // Reads nothing while buffered bytes are unread, so the caller's last input can be used before
    // the end of file shows.
    ReceiveAvailable();  // notices end of file
    if (HangupSignalled() || ModemCarrierDropped()) carrierGone_ = true;
  }
  // The loss is recorded even with watch_ off; only the answer is held back.
  return watch_ && carrierGone_;
}

void RealLine::SetDtr(bool on) {
  if (!open_) return;
  int dtr = TIOCM_DTR;
  // Fails harmlessly where there are no modem lines.
  ioctl(inputFd_, on ? TIOCMBIS : TIOCMBIC, &dtr);
}

}  // namespace vyndar
