/*
 * Runs a program on a pseudo-terminal, or opens a bare one, and plays the terminal at its other
 * end for a test. The waits poll for output; ReadOnce records the bytes and Feed passes them to
 * libvterm, whose cells the screen getters read, so the screen moves on only while something
 * reads. Answers libvterm makes to queries go back to the program by the same path as keys. A
 * negative master_ means hung up, and exitStatus_ stays empty until the child is reaped.
 */
#include "tests/e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/e2e/cp437.h"

namespace vyndar::e2e {
namespace {

// Reads errno itself, so no call that may change errno can come between the failure and this one.
[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writes everything; a program that has gone (EIO) simply loses the bytes,
// as a real line would.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EIO) return;
      ThrowSystemError("write to the pseudo-terminal");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Rounds up, so 0.3 ms left gives 1 and the last fraction is slept, not spun through with zero
// timeouts. A deadline already past gives 0, since poll() takes a negative timeout as no limit.
int MillisecondsUntil(std::chrono::steady_clock::time_point until) {
  auto left =
      std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// An ANSI colour index (0 black, 1 red, ... 7 white, 8..15 bright) as a PC
// colour number: red and blue swap places.
int PcColour(int ansiIndex) {
  // Bits 0 and 2 trade places while bits 1 and 3 stay: red 1 becomes 4, yellow 3 becomes 6, bright
  // blue 12 becomes 9.
  return (ansiIndex & 8) | ((ansiIndex & 1) << 2) | (ansiIndex & 2) | ((ansiIndex & 4) >> 2);
}

// defaultColour is already a PC number and skips the conversion. Bold raises 0..7 by 8, so bold
// red goes 1, 4, 12; a colour that is bright already, or -1, stays as it is.
int CellColour(const VTermColor& colour, int defaultColour, bool bright) {
  int index = defaultColour;
  if ((colour.type & VTERM_COLOR_DEFAULT_MASK) == 0) {
    if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx >= 16) return -1;
    index = PcColour(colour.indexed.idx);
  }
  return bright && index >= 0 && index < 8 ? index + 8 : index;
}

// Runs in the forked child: only async-signal-safe calls until exec. An
// exec failure goes back to the parent as an errno through the pipe.
[[noreturn]] void ExecChild(const char* path, char* const* argv, char* const* envp,
                            const char* workingDirectory, long fileSizeLimit, int errorPipe) {
  // Ignored signals stay ignored across an exec, so the program would otherwise inherit whatever
  // the test process ignores.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD}) {
    sigaction(signal, &defaultAction, nullptr);
  }
  if (fileSizeLimit > 0) {
    const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
  // The signal mask also survives the exec; a signal blocked in the test would stay blocked in the
  // program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // A failed chdir skips the exec, and execve returns only on failure, so the errno read next
  // belongs to whichever step failed.
  if (workingDirectory == nullptr || chdir(workingDirectory) == 0) execve(path, argv, envp);
  int failure = errno;
  ssize_t ignored = write(errorPipe, &failure, sizeof failure);
  (void)ignored;
  // Unlike exit, this runs no exit handlers and flushes no stdio buffers copied from the parent.
  _exit(127);
}

// The pointers aim into the strings of `texts`, which must outlive the result and not be changed
// meanwhile.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The errno the child sent when its exec failed; 0 when the exec closed
// the pipe.
int ExecError(int errorPipe) {
  int error = 0;
  ssize_t got;
  // Blocks until the child reports a failure or its exec closes the pipe; the latter reads as 0
  // bytes and so gives 0.
  do got = read(errorPipe, &error, sizeof error);
  while (got < 0 && errno == EINTR);
  return got == sizeof error ? error : 0;
}

}  // namespace

PtySession::PtySession(const PtyProgram& program)
    : rows_(program.rows), cols_(program.cols), charset_(program.charset) {
  StartProgram(program);
  StartEmulator();
}

PtySession::PtySession(const PtyTerminal& terminal)
    : rows_(terminal.rows), cols_(terminal.cols), charset_(terminal.charset) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  if (openpty(&master_, &device_, nullptr, nullptr, &size) != 0) ThrowSystemError("openpty");
  // A program forked later by another session would otherwise inherit this descriptor, and closing
  // it here would no longer hang up the line.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(device_, F_SETFD, FD_CLOEXEC);
  const char* name = ttyname(device_);
  if (name == nullptr) ThrowSystemError("ttyname");
  deviceName_ = name;
  StartEmulator();
}

void PtySession::StartEmulator() {
  terminal_ = vterm_new(rows_, cols_);
  // UTF-8 for both charsets, because Feed converts cp437 before it writes.
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &PtySession::CollectReply, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_enable_altscreen(screen_, 1);  // as the sysop's xterm has
  vterm_screen_reset(screen_, 1);
  lastOutput_ = Clock::now();
}

void PtySession::StartProgram(const PtyProgram& program) {
  std::vector<std::string> argumentTexts{program.path};
  argumentTexts.insert(argumentTexts.end(), program.arguments.begin(), program.arguments.end());
  std::vector<std::string> environmentTexts = program.environment;
  // Both arrays are built before the fork, since the child may not allocate memory.
  std::vector<char*> argv = NullTerminated(argumentTexts);
  std::vector<char*> envp = NullTerminated(environmentTexts);
  const char* workingDirectory =
      program.workingDirectory.empty() ? nullptr : program.workingDirectory.c_str();

  int errorPipe[2];
  // O_CLOEXEC is what lets a successful exec close the child's end and so signal success.
  if (pipe2(errorPipe, O_CLOEXEC) != 0) ThrowSystemError("pipe");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    ExecChild(program.path.c_str(), argv.data(), envp.data(), workingDirectory,
              program.fileSizeLimit, errorPipe[1]);
  }
  int forkError = errno;
  // With this write end still open, ExecError would never see the end of the pipe after a
  // successful exec.
  close(errorPipe[1]);
  int startError = pid_ < 0 ? forkError : ExecError(errorPipe[0]);
  close(errorPipe[0]);
  if (startError == 0) {
    // glibc's own pidfd_open lacks C linkage in some versions.
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidFd_ < 0) {
      startError = errno;
      kill(pid_, SIGKILL);
    }
  }
  // The destructor does not run when a constructor throws, so the child and the terminal are
  // released here. The pid check matters after a failed fork: waitpid(-1) would wait for any child
  // of the test. errno is put back last, for the message.
  if (startError != 0) {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    if (master_ >= 0) close(master_);
    errno = startError;
    ThrowSystemError("cannot start " + program.path);
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  char name[64];
  if (ptsname_r(master_, name, sizeof name) != 0) ThrowSystemError("ptsname");
  deviceName_ = name;
  keyReader_.emplace(pid_, IdentityOf(deviceName_));
}

PtySession::~PtySession() {
  // The other session holds a plain pointer to this one and would read through it after this one
  // is gone.
  if (alongside_ != nullptr) alongside_->alongside_ = nullptr;
  HangUp();
  if (device_ >= 0) close(device_);
  if (pid_ > 0 && Running()) {
    // The hang-up above comes first, so a program that ends on SIGHUP gets two seconds to do so.
    // After SIGKILL, Reap(0) blocks until the child is collected, leaving no zombie.
    if (!WaitForExit(std::chrono::seconds(2))) {
      kill(pid_, SIGKILL);
      Reap(0);
    }
  }
  close(pidFd_);
  vterm_free(terminal_);
}

void PtySession::Send(std::string_view keys) {
  if (master_ < 0) throw std::logic_error("keys sent after the hang-up");
  WriteToProgram(keys);
}

void PtySession::WriteToProgram(std::string_view bytes) {
  // The probe is told before the write, because the program may wake and read as soon as the bytes
  // are there. Terminal answers pass here too and count as keys.
  if (keyReader_) keyReader_->BeforeKeys();
  WriteAll(master_, bytes);
}

bool PtySession::ReadOnce() {
  char buffer[65536];
  // This read can block, so callers poll first. An interrupted read returns false without marking
  // the output as ended.
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) {
    ++readCalls_;
    lastOutput_ = Clock::now();
    std::string_view bytes(buffer, static_cast<std::size_t>(got));
    received_ += bytes;
    Feed(bytes);
    return true;
  }
  // End of file or EIO: every holder of the program's side has closed it.
  if (got == 0 || errno == EIO) outputEnded_ = true;
  return false;
}

// poll() skips a negative descriptor, which is how a closed or ended terminal drops out. Output on
// the other terminal alone ends the wait early with false, so callers must loop against their own
// deadline.
bool PtySession::ReadWithin(int milliseconds) {
  const auto watched = [](const PtySession* session) {
    const bool open = session != nullptr && session->master_ >= 0 && !session->outputEnded_;
    return pollfd{open ? session->master_ : -1, POLLIN, 0};
  };
  // With neither open, poll() just lets the time pass.
  pollfd outputs[2] = {watched(this), watched(alongside_)};
  int ready = poll(outputs, 2, milliseconds);
  if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
  if (ready <= 0) return false;
  // Any event leads to a read, a hang-up included: the read then sets outputEnded_, which keeps
  // later polls from returning at once for the same hang-up.
  if (outputs[1].revents != 0) alongside_->ReadOnce();
  return outputs[0].revents != 0 && ReadOnce();
}

bool PtySession::OutputWaiting() const {
  if (outputEnded_ || master_ < 0) return false;
  pollfd output{master_, POLLIN, 0};
  // A hang-up without POLLIN leaves nothing to read and does not count.
  return poll(&output, 1, 0) > 0 && (output.revents & POLLIN) != 0;
}

template <typename Done>
bool PtySession::ReadUntil(Clock::time_point deadline, Done done) {
  // The condition is tested before the clock, so a zero timeout still succeeds when it already
  // holds.
  while (!done()) {
    if (outputEnded_ || master_ < 0 || Clock::now() >= deadline) return done();
    ReadWithin(MillisecondsUntil(deadline));
  }
  return true;
}

// Searches the screen as it stands after each read, with trailing blanks trimmed: text that has
// scrolled off, or that ends in a blank at the end of its row, is not found.
bool PtySession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return ReadUntil(Clock::now() + timeout,
                   [&] { return ScreenText().find(text) != std::string::npos; });
}

void PtySession::ReadPending() {
  while (ReadWithin(0)) {
  }
}

bool PtySession::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    // Silence counts from the last output, even if that came before the call, so a terminal quiet
    // for long enough returns at once.
    Clock::time_point quietUntil = lastOutput_ + quiet;
    if (outputEnded_ || Clock::now() >= quietUntil) return true;
    if (Clock::now() >= deadline) return false;
    ReadWithin(MillisecondsUntil(std::min(quietUntil, deadline)));
  }
}

// Needs keyReader_ set, which WaitForKeyWait checks. Both terminals are drained before the look,
// and Waiting stands only if nothing more has arrived after it.
KeyWaitProbe::State PtySession::LookAtTheReader() {
  ReadPending();
  if (alongside_ != nullptr) alongside_->ReadPending();
  const KeyWaitProbe::State state = keyReader_->Look();
  if (state != KeyWaitProbe::State::Waiting) return state;
  // What it wrote just before it went to sleep may still be on its way.
  const bool more = OutputWaiting() || (alongside_ != nullptr && alongside_->OutputWaiting());
  return more ? KeyWaitProbe::State::Busy : state;
}

bool PtySession::WaitForKeyWait(std::chrono::milliseconds timeout) {
  if (!keyReader_) throw std::logic_error("no program reads this terminal's keys");
  return AwaitKeyWait(
      timeout, [this] { return LookAtTheReader(); },
      [this](int milliseconds) { ReadWithin(milliseconds); });
}

std::string PtySession::ReaderState() const {
  return keyReader_ ? keyReader_->Describe() : "no program reads this terminal's keys";
}

// Pairs the other program's pid with this terminal's device, then links the sessions both ways so
// that a wait on either reads both.
void PtySession::ReadBy(PtySession& program) {
  keyReader_.emplace(program.Pid(), IdentityOf(deviceName_));
  alongside_ = &program;
  program.alongside_ = this;
}

void PtySession::ReadBy(pid_t program, FileIdentity input) { keyReader_.emplace(program, input); }

namespace {

// How much of `bytes` ends with a whole UTF-8 character: an incomplete
// sequence at the end is left out.
std::size_t WholeUtf8Length(std::string_view bytes) {
  // For "ab" E2 95 the last byte is a continuation and E2, two back, needs three bytes, so 2 is
  // returned. Once 90 arrives the sequence is complete and everything counts.
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace

void PtySession::Feed(std::string_view bytes) {
  if (charset_ == Charset::Cp437) {
    // Each cp437 byte is a whole character, so a read cannot split one.
    std::string text = Cp437ToUtf8(bytes);
    vterm_input_write(terminal_, text.data(), text.size());
  } else {
    // libvterm 0.1 loses a character whose UTF-8 bytes come in two writes
    // after other text: the start of one waits here for the rest.
    utf8Unfinished_.append(bytes);
    const std::size_t whole = WholeUtf8Length(utf8Unfinished_);
    vterm_input_write(terminal_, utf8Unfinished_.data(), whole);
    utf8Unfinished_.erase(0, whole);
  }
  // CollectReply has filled reply_ during the write above. It is cleared even when not sent, so a
  // withheld answer does not go out once answering is turned on.
  if (!reply_.empty() && answerQueries_ && master_ >= 0) WriteToProgram(reply_);
  reply_.clear();
}

// libvterm's answers to the program's queries, one call per answer.
void PtySession::CollectReply(const char* bytes, std::size_t length, void* self) {
  auto* session = static_cast<PtySession*>(self);
  std::string_view reply(bytes, length);
  // Matches a cursor report such as ESC[7;12R; other answers are sent too but not counted.
  if (session->answerQueries_ && reply.starts_with("\x1b[") && reply.ends_with('R')) {
    ++session->queriesAnswered_;
  }
  session->reply_ += reply;
}

TerminalCell PtySession::Cell(int row, int col) const {
  VTermScreenCell cell{};
  TerminalCell result;
  // A position off the screen reads as a blank in default colours; libvterm itself counts from 0.
  if (row < 1 || row > rows_ || col < 1 || col > cols_ ||
      !vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell)) {
    result.glyph = " ";
    return result;
  }
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    result.glyph += Utf8(cell.chars[i]);
  }
  if (result.glyph.empty()) result.glyph = " ";
  result.bold = cell.attrs.bold;
  result.blink = cell.attrs.blink;
  // Bold brightens the foreground only, so bold text in the default colour reads as 15.
  result.fg = CellColour(cell.fg, 7, result.bold);
  result.bg = CellColour(cell.bg, 0, false);
  return result;
}

std::string PtySession::Text(int row, int col, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += Cell(row, col + i).glyph;
  return text;
}

std::string PtySession::Row(int row) const {
  std::string text = Text(row, 1, cols_);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole row.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) text += '\n';
    text += Row(row);
  }
  return text;
}

CursorPosition PtySession::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.row + 1, position.col + 1};
}

void PtySession::ResetReceived() {
  received_.clear();
  readCalls_ = 0;
}

// Output not yet read is lost. A second call does nothing.
void PtySession::HangUp() {
  if (master_ < 0) return;
  close(master_);
  master_ = -1;
  outputEnded_ = true;
}

bool PtySession::Reap(int waitFlags) {
  int status = 0;
  pid_t done;
  do done = waitpid(pid_, &status, waitFlags);
  while (done < 0 && errno == EINTR);
  // A child can be collected once, so callers come here only while exitStatus_ is empty. Exit code
  // 62 stays 62; SIGTERM, 15, gives 143.
  if (done != pid_) return false;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  while (!exitStatus_) {
    bool reading = master_ >= 0 && !outputEnded_;
    // The pidfd turns readable when the program ends. Its output is read meanwhile, since a
    // program blocked on a full terminal would never get that far.
    pollfd waits[2] = {{pidFd_, POLLIN, 0}, {reading ? master_ : -1, POLLIN, 0}};
    int ready = poll(waits, 2, MillisecondsUntil(deadline));
    if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
    if (waits[1].revents != 0) ReadOnce();
    if (waits[0].revents != 0 && Reap(0)) break;
    if (Clock::now() >= deadline) return std::nullopt;
  }
  // What the program wrote just before it ended.
  while (ReadWithin(0)) {
  }
  return exitStatus_;
}

}  // namespace vyndar::e2e
