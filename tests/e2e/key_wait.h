#pragma once
// Whether a program waits for a key, as the kernel shows it: asleep in
// read(), poll() or select() (or ppoll, pselect6) with one given input
// among what it waits to read. /proc/<pid>/syscall names the call and its
// arguments, /proc/<pid>/mem holds the descriptors a poll or select
// watches, /proc/<pid>/fd/<n> what each of them is. A program that polls
// with a time-out, to wake on the clock now and then, waits all the same.
//
// The programs throw away the keys that came early before every prompt: a
// key sent before the program waits for it may be lost, and a test that
// takes silence for a wait loses keys when the machine is busy. A test that
// sends a key once the program waits for it never does.
//
//   KeyWaitProbe probe(pid, IdentityOf("/dev/pts/3"));
//   probe.BeforeKeys();  // then write the keys
//   ... probe.Look() == KeyWaitProbe::State::Waiting once it waits for more
//
// A process of another user is looked at as root only.

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vyndar::e2e {

// An open file as the kernel names it, the same in every process that has
// it open: a terminal device, a socket.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Throw std::runtime_error when the file is not there.
FileIdentity IdentityOf(int fd);
FileIdentity IdentityOf(const std::string& path);

class KeyWaitProbe {
 public:
  enum class State {
    Waiting,  // asleep waiting to read the input, since the last keys
    Busy,     // anything else: running, asleep elsewhere, not yet woken by the last keys
    Gone,     // ended
  };

  // How long a wait for a key wait lets the program be before it looks at
  // it again, unless output comes first.
  static constexpr int LOOK_AGAIN_MS = 5;

  KeyWaitProbe(pid_t program, FileIdentity input) : program_(program), input_(input) {}

  pid_t Program() const { return program_; }

  // Called just before keys are written to the program. A wait that began
  // before they arrive is no wait for the next key: from now on the program
  // waits only once it has slept again (the keys reach a terminal's reader
  // a moment after the write, so the old wait may still show meanwhile).
  void BeforeKeys();

  // Looks at the program. Waiting only when it was asleep in the same call
  // from before the first look at the call to after the last.
  State Look() const;

  // What the program is doing, for a failure message: its state, the call
  // it is in and the kernel function it sleeps in.
  std::string Describe() const;

 private:
  pid_t program_;
  FileIdentity input_;
  // How often the program had gone to sleep just before the last keys.
  std::optional<std::uint64_t> sleepsBeforeKeys_;
};

// Looks until `look()` finds the program waiting or gone, or the time is
// up; true when it waits. Between looks `pause(milliseconds)` lets that
// much time pass at most, reading the program's output meanwhile.
template <typename Look, typename Pause>
bool AwaitKeyWait(std::chrono::milliseconds timeout, Look look, Pause pause) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const KeyWaitProbe::State state = look();
    if (state != KeyWaitProbe::State::Busy) return state == KeyWaitProbe::State::Waiting;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pause(static_cast<int>(std::min<std::int64_t>(KeyWaitProbe::LOOK_AGAIN_MS, left.count())));
  }
}

}  // namespace vyndar::e2e
