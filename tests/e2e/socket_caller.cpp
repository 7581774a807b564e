/*
 * Plays a remote caller over a local socket pair: keys go out through one end, and what the
 * program sends back is kept raw and also drawn on an 80 by 24 emulated screen. ReadWithin is the
 * one place that reads the socket, so the waits for text, end or key wait all advance the screen
 * through it. ProgramStarted has to follow the program's start, or the copy held here keeps the
 * end of the call from showing, and ReadBy has to come before WaitForKeyWait.
 */
#include "tests/e2e/socket_caller.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <stdexcept>

#include "tests/e2e/cp437.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {

namespace {

constexpr int ROWS = 24;
constexpr int COLS = 80;

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error return, where SIGPIPE would kill the whole test process.
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the caller's socket is closed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int MillisecondsUntil(std::chrono::steady_clock::time_point until) {
  // Rounded up, so 0.4 ms left gives 1 and poll sleeps instead of spinning on 0. A passed deadline
  // gives 0, as poll takes a negative time as no limit.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

SocketCaller::SocketCaller() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair");
  programEnd_ = ends[0];
  // Taken while the descriptor is still open: ReadBy needs it after ProgramStarted has closed this
  // copy.
  programEndIdentity_ = IdentityOf(programEnd_);
  callerEnd_ = ends[1];
  fcntl(callerEnd_, F_SETFD, FD_CLOEXEC);  // the program gets its own end only
  terminal_ = vterm_new(ROWS, COLS);
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &SocketCaller::CollectReply, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_reset(screen_, 1);
}

SocketCaller::~SocketCaller() {
  ProgramStarted();
  close(callerEnd_);
  vterm_free(terminal_);
}

void SocketCaller::ProgramStarted() {
  // The -1 makes a second call harmless, so the destructor can call this whether or not a test
  // did.
  if (programEnd_ >= 0) close(programEnd_);
  programEnd_ = -1;
}

void SocketCaller::Send(std::string_view bytes) { SendToProgram(bytes); }

void SocketCaller::SendToProgram(std::string_view bytes) {
  if (keyReader_) keyReader_->BeforeKeys();
  SendAll(callerEnd_, bytes);
}

void SocketCaller::CollectReply(const char* bytes, std::size_t length, void* self) {
  static_cast<SocketCaller*>(self)->reply_.append(bytes, length);
}

bool SocketCaller::ReadWithin(int milliseconds) {
  if (ended_) {
    poll(nullptr, 0, milliseconds);  // nothing more comes: the time passes
    return false;
  }
  pollfd input{callerEnd_, POLLIN, 0};
  if (poll(&input, 1, milliseconds) <= 0) return false;
  char buffer[65536];
  const ssize_t n = recv(callerEnd_, buffer, sizeof buffer, 0);
  // An error counts as the end just as a closed peer does, and ended_ is never reset.
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  const std::string_view bytes(buffer, static_cast<std::size_t>(n));
  received_ += bytes;
  // Each code page 437 character is one byte, so a read that stops anywhere still converts whole.
  const std::string text = Cp437ToUtf8(bytes);
  vterm_input_write(terminal_, text.data(), text.size());
  // The emulator's answers pile up in reply_ during the write above and go out as if the caller
  // had typed them.
  if (!reply_.empty()) SendToProgram(reply_);
  reply_.clear();
  return true;
}

bool SocketCaller::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The screen is checked before ended_ and the clock, so text that came with the last read still
  // counts.
  while (ScreenText().find(text) == std::string::npos) {
    if (ended_ || std::chrono::steady_clock::now() >= deadline) return false;
    ReadWithin(MillisecondsUntil(deadline));
  }
  return true;
}

bool SocketCaller::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ended_ && std::chrono::steady_clock::now() < deadline) {
    ReadWithin(MillisecondsUntil(deadline));
  }
  return ended_;
}

void SocketCaller::ReadBy(PtySession& program) {
  // Only a pointer to the session is kept, so it must outlive the key waits.
  keyReader_.emplace(program.Pid(), programEndIdentity_);
  programTerminal_ = &program;
}

KeyWaitProbe::State SocketCaller::LookAtTheReader() {
  while (ReadWithin(0)) {
  }
  programTerminal_->ReadPending();
  const KeyWaitProbe::State state = keyReader_->Look();
  if (state != KeyWaitProbe::State::Waiting) return state;
  // What it sent just before it went to sleep is in the socket already, or
  // on its way to its terminal.
  pollfd output{callerEnd_, POLLIN, 0};
  const bool more = poll(&output, 1, 0) > 0 || programTerminal_->OutputWaiting();
  return more ? KeyWaitProbe::State::Busy : state;
}

bool SocketCaller::WaitForKeyWait(std::chrono::milliseconds timeout) {
  if (!keyReader_) throw std::logic_error("no program reads this caller's keys");
  return AwaitKeyWait(
      timeout, [this] { return LookAtTheReader(); },
      [this](int milliseconds) { ReadWithin(milliseconds); });
}

std::string SocketCaller::ReaderState() const {
  return keyReader_ ? keyReader_->Describe() : "no program reads this caller's keys";
}

std::string SocketCaller::ScreenText() const {
  std::string text;
  for (int row = 0; row < ROWS; ++row) {
    if (row > 0) text += '\n';
    std::string line;
    for (int col = 0; col < COLS; ++col) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
      if (cell.chars[0] == 0) {
        line += ' ';
        continue;
      }
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        line += Utf8(cell.chars[i]);
      }
    }
    // For a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole line.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
  }
  return text;
}

}  // namespace vyndar::e2e
