#include "platform/linux/real_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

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
// How long a blocked write waits before it looks at the carrier again.
constexpr int WRITE_RECHECK_MS = 1000;

bool IsOpenDescriptor(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

constexpr char IAC = '\xff';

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
  if (const char* named = std::getenv("VYNDAR_LINE"); named != nullptr && *named != '\0') return named;
  if (comPort < 1) return {};
  return "/dev/ttyS" + std::to_string(comPort - 1);
}

int RealLine::Open(const LineOptions& options) {
  Close();
  const bool opened = options.socketHandle >= 0 ? OpenSocket(options.socketHandle)
                      : options.fossil           ? OpenStandardIo()
                                                 : OpenDevice(options);
  if (!opened) return 0;
  doubleIac_ = socket_ && options.doubleIac;
  charset_ = options.charset;
  telnet_ = TelnetFilter{};
  open_ = true;
  carrierGone_ = false;
  received_.clear();
  readPosition_ = 0;
  if (!watchingHangup_) StartWatchingHangup();
  watchingHangup_ = true;
  return FOSSIL_SIGNATURE;
}

bool RealLine::OpenStandardIo() {
  if (!IsOpenDescriptor(standardInput_) || !IsOpenDescriptor(standardOutput_)) return false;
  inputFd_ = standardInput_;
  outputFd_ = standardOutput_;
  standardInputMode_.MakeRaw(inputFd_);  // does nothing unless it is a terminal
  hasModemLines_ = false;
  return true;
}

bool RealLine::OpenSocket(int handle) {
  if (!IsConnectedStreamSocket(handle)) return false;
  inputFd_ = outputFd_ = handle;
  hasModemLines_ = false;
  socket_ = true;
  return true;
}

bool RealLine::OpenDevice(const LineOptions& options) {
  const std::string path = DevicePath(options.comPort);
  if (path.empty()) return false;
  // Non-blocking: the open must not wait for a carrier.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    close(fd);
    return false;
  }
  deviceModeBefore_ = mode;
  cfmakeraw(&mode);  // leaves the speed alone
  mode.c_cflag |= CREAD;
  mode.c_cflag &= ~HUPCL;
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
  hasModemLines_ = ioctl(fd, TIOCMGET, &modemLines) == 0;
  deviceFd_ = inputFd_ = outputFd_ = fd;
  return true;
}

void RealLine::Close() {
  if (!open_) return;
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
  open_ = false;
  received_.clear();
  readPosition_ = 0;
}

bool RealLine::ReceiveAvailable() {
  if (!open_ || carrierGone_ || readPosition_ < received_.size()) return false;
  received_.clear();
  readPosition_ = 0;
  pollfd input{inputFd_, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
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
    received_.clear();
    readPosition_ = 0;
  }
}

int RealLine::BytesWaiting() {
  ReceiveAvailable();
  return static_cast<int>(received_.size() - readPosition_);
}

int RealLine::ReadByte() {
  ReceiveAvailable();
  if (readPosition_ >= received_.size()) return -1;
  return static_cast<unsigned char>(received_[readPosition_++]);
}

void RealLine::Send(std::string_view bytes) {
  if (!open_) return;
  const std::string forCaller = ToCallerCharset(bytes, charset_);
  if (doubleIac_) {
    for (char ch : forCaller) {
      pending_ += ch;
      if (ch == IAC) pending_ += IAC;
    }
  } else {
    pending_ += forCaller;
  }
  if (pending_.size() >= MOST_PENDING_OUTPUT) Flush();
}

void RealLine::Flush() {
  if (pending_.empty()) return;
  if (!open_ || carrierGone_ || HangupSignalled()) {
    pending_.clear();
    return;
  }
  std::size_t sent = 0;
  while (sent < pending_.size()) {
    const ssize_t n = WriteSome(sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      if (HangupSignalled()) break;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitUntilWritable()) break;
    } else {
      carrierGone_ = true;  // EPIPE, EIO, ...
      break;
    }
  }
  pending_.clear();
}

ssize_t RealLine::WriteSome(std::size_t sent) {
  const char* from = pending_.data() + sent;
  const std::size_t length = pending_.size() - sent;
  // Without waiting, so that a caller who stops reading cannot hold the
  // door in the write: the carrier is looked at while it waits to write.
  if (socket_) return send(outputFd_, from, length, MSG_DONTWAIT | MSG_NOSIGNAL);
  return write(outputFd_, from, length);
}

bool RealLine::WaitUntilWritable() {
  while (true) {
    pollfd output{outputFd_, POLLOUT, 0};
    const int ready = poll(&output, 1, WRITE_RECHECK_MS);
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
  if (ioctl(inputFd_, TIOCMGET, &modemLines) != 0) return false;
  return (modemLines & TIOCM_CD) == 0;
}

bool RealLine::CarrierLost() {
  if (!open_) return false;
  if (!carrierGone_) {
    ReceiveAvailable();  // notices end of file
    if (HangupSignalled() || ModemCarrierDropped()) carrierGone_ = true;
  }
  return watch_ && carrierGone_;
}

void RealLine::SetDtr(bool on) {
  if (!open_) return;
  int dtr = TIOCM_DTR;
  // Fails harmlessly where there are no modem lines.
  ioctl(inputFd_, on ? TIOCMBIS : TIOCMBIC, &dtr);
}

}  // namespace vyndar
