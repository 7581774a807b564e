#include "platform/linux/saved_terminal_mode.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/write_all.h"

namespace vyndar {

namespace {

// Fixed slots rather than a container: the signal handler must not
// allocate or take locks.
struct Slot {
  int fd = -1;
  termios mode{};
  char leave[64] = {};
  std::size_t leaveLength = 0;
  volatile sig_atomic_t active = 0;
};

std::array<Slot, 4> slots;

void RestoreSlot(Slot& slot) {
  if (!slot.active) return;
  slot.active = 0;
  WriteAll(slot.fd, std::string_view(slot.leave, slot.leaveLength));
  tcsetattr(slot.fd, TCSANOW, &slot.mode);
}

// Fatal signals put the terminals back and then take their normal course.
void OnFatalSignal(int signalNumber) {
  RestoreAllTerminalModes();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void InstallSafetyNets() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreAllTerminalModes);
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGINT}) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    // Leave handlers that others installed (a sanitizer, a test runner) alone.
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace

bool SavedTerminalMode::MakeRaw(int fd, std::string_view leaveSequence) {
  Restore();
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return false;
  fd_ = fd;
  mode_ = mode;
  leave_ = leaveSequence.substr(0, sizeof(Slot::leave) - 1);
  const auto free =
      std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.active; });
  if (free != slots.end()) {
    InstallSafetyNets();
    free->fd = fd;
    free->mode = mode;
    free->leaveLength = leave_.size();
    std::copy_n(leave_.data(), leave_.size(), free->leave);
    free->active = 1;
    slot_ = static_cast<int>(free - slots.begin());
  }
  termios raw = mode;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  return true;
}

void SavedTerminalMode::Restore() {
  if (fd_ < 0) return;
  // Unless the exit or signal path has done it already.
  if (slot_ < 0 || slots[slot_].active) {
    if (slot_ >= 0) slots[slot_].active = 0;
    WriteAll(fd_, leave_);
    tcsetattr(fd_, TCSANOW, &mode_);
  }
  fd_ = -1;
  slot_ = -1;
}

void RestoreAllTerminalModes() {
  for (Slot& slot : slots) RestoreSlot(slot);
}

}  // namespace vyndar
