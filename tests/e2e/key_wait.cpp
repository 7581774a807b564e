#include "tests/e2e/key_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vyndar::e2e {
namespace {

// More descriptors than any program here waits on; a larger count is
// taken as the first ones only.
constexpr std::uint64_t MOST_DESCRIPTORS = 1024;

[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

FileIdentity IdentityOfStat(const struct stat& file) { return {file.st_dev, file.st_ino}; }

std::string ProcPath(pid_t pid, const std::string& name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

// A /proc file of the process, whole; nothing once the process has gone.
std::optional<std::string> ReadProcFile(pid_t pid, const std::string& name) {
  const std::string path = ProcPath(pid, name);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ESRCH) return std::nullopt;
    ThrowSystemError("cannot open " + path);
  }
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  const int error = errno;
  close(fd);
  if (got < 0) {
    if (error == ESRCH) return std::nullopt;
    errno = error;
    ThrowSystemError("cannot read " + path);
  }
  return text;
}

// Reads the program's memory at `address`; false when it cannot be read
// (the program has moved on and the memory is gone).
bool ReadMemory(pid_t pid, std::uint64_t address, void* into, std::size_t length) {
  const std::string path = ProcPath(pid, "mem");
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ESRCH) return false;
    ThrowSystemError("cannot open " + path);
  }
  const ssize_t got = pread(fd, into, length, static_cast<off_t>(address));
  close(fd);
  return got == static_cast<ssize_t>(length);
}

// The state letter of /proc/<pid>/stat (R, S, D, Z, ...): it follows the
// command name, which is in parentheses and may hold any character.
char StateLetter(const std::string& stat) {
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// How many times the process has gone to sleep of its own accord.
std::uint64_t VoluntarySleeps(const std::string& status) {
  const std::string field = "\nvoluntary_ctxt_switches:";
  const std::size_t at = status.find(field);
  return at == std::string::npos ? 0 : std::stoull(status.substr(at + field.size()));
}

// What /proc shows of the process at one moment.
struct Sighting {
  std::uint64_t sleeps = 0;
  char state = '?';
  std::string call;  // /proc/<pid>/syscall: "running", or the number and arguments
};

std::optional<Sighting> Sight(pid_t pid) {
  const std::optional<std::string> status = ReadProcFile(pid, "status");
  const std::optional<std::string> stat = ReadProcFile(pid, "stat");
  const std::optional<std::string> call = ReadProcFile(pid, "syscall");
  if (!status || !stat || !call) return std::nullopt;
  return Sighting{VoluntarySleeps(*status), StateLetter(*stat), *call};
}

// A system call the process is blocked in, as /proc/<pid>/syscall gives it.
struct BlockedCall {
  long number = -1;
  std::array<std::uint64_t, 6> arguments{};
};

// Nothing for "running", or -1 (blocked outside any call).
std::optional<BlockedCall> ParseCall(const std::string& text) {
  std::istringstream words(text);
  BlockedCall call;
  if (!(words >> call.number) || call.number < 0) return std::nullopt;
  for (std::uint64_t& argument : call.arguments) {
    std::string word;
    if (!(words >> word)) return std::nullopt;
    argument = std::stoull(word, nullptr, 16);
  }
  return call;
}

// The descriptors of a poll or ppoll that wait for input.
std::vector<int> PolledForInput(pid_t pid, std::uint64_t fds, std::uint64_t count) {
  std::vector<pollfd> polled(std::min(count, MOST_DESCRIPTORS));
  if (!ReadMemory(pid, fds, polled.data(), polled.size() * sizeof(pollfd))) return {};
  std::vector<int> reading;
  for (const pollfd& one : polled) {
    if (one.fd >= 0 && (one.events & POLLIN) != 0) reading.push_back(one.fd);
  }
  return reading;
}

// The descriptors of a select or pselect6's read set.
std::vector<int> SelectedForReading(pid_t pid, std::uint64_t readSet, std::uint64_t count) {
  if (readSet == 0) return {};
  constexpr std::uint64_t BITS = sizeof(unsigned long) * CHAR_BIT;
  const std::uint64_t fds = std::min(count, MOST_DESCRIPTORS);
  std::vector<unsigned long> words((fds + BITS - 1) / BITS);
  if (!ReadMemory(pid, readSet, words.data(), words.size() * sizeof(unsigned long))) return {};
  std::vector<int> reading;
  for (std::uint64_t fd = 0; fd < fds; ++fd) {
    if ((words[fd / BITS] >> (fd % BITS)) & 1) reading.push_back(static_cast<int>(fd));
  }
  return reading;
}

// The descriptors the call waits to read from; none for any other call.
std::vector<int> DescriptorsRead(pid_t pid, const BlockedCall& call) {
  const auto& argument = call.arguments;
  switch (call.number) {
    case SYS_read: return {static_cast<int>(argument[0])};
#ifdef SYS_poll
    case SYS_poll:
#endif
    case SYS_ppoll: return PolledForInput(pid, argument[0], argument[1]);
#ifdef SYS_select
    case SYS_select:
#endif
    case SYS_pselect6: return SelectedForReading(pid, argument[1], argument[0]);
    default: return {};
  }
}

bool DescriptorIs(pid_t pid, int fd, FileIdentity file) {
  struct stat opened {};
  return stat(ProcPath(pid, "fd/" + std::to_string(fd)).c_str(), &opened) == 0 &&
         IdentityOfStat(opened) == file;
}

bool Ended(const Sighting& sighting) { return sighting.state == 'Z' || sighting.state == 'X'; }

}  // namespace

FileIdentity IdentityOf(int fd) {
  struct stat file {};
  if (fstat(fd, &file) != 0) ThrowSystemError("fstat");
  return IdentityOfStat(file);
}

FileIdentity IdentityOf(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) ThrowSystemError("stat " + path);
  return IdentityOfStat(file);
}

void KeyWaitProbe::BeforeKeys() {
  const std::optional<std::string> status = ReadProcFile(program_, "status");
  if (status) sleepsBeforeKeys_ = VoluntarySleeps(*status);
}

KeyWaitProbe::State KeyWaitProbe::Look() const {
  const std::optional<Sighting> before = Sight(program_);
  if (!before || Ended(*before)) return State::Gone;
  if (sleepsBeforeKeys_ && before->sleeps <= *sleepsBeforeKeys_) return State::Busy;
  const std::optional<BlockedCall> call = ParseCall(before->call);
  if (before->state != 'S' || !call) return State::Busy;
  const std::vector<int> reading = DescriptorsRead(program_, *call);
  const bool readsInput = std::any_of(reading.begin(), reading.end(), [this](int fd) {
    return DescriptorIs(program_, fd, input_);
  });
  if (!readsInput) return State::Busy;
  // Asleep all along: not woken and asleep again in a call that looks the same.
  const std::optional<Sighting> after = Sight(program_);
  if (!after || Ended(*after)) return State::Gone;
  const bool same =
      after->sleeps == before->sleeps && after->state == 'S' && after->call == before->call;
  return same ? State::Waiting : State::Busy;
}

std::string KeyWaitProbe::Describe() const {
  const std::optional<Sighting> now = Sight(program_);
  if (!now) return "process " + std::to_string(program_) + " has gone";
  std::string call = now->call;
  if (!call.empty() && call.back() == '\n') call.pop_back();
  std::string text = "process " + std::to_string(program_) + ": state " + now->state +
                     ", system call " + call + ", sleeping in " +
                     ReadProcFile(program_, "wchan").value_or("?") + ", " +
                     std::to_string(now->sleeps) + " sleeps";
  if (sleepsBeforeKeys_)
    text += " (" + std::to_string(*sleepsBeforeKeys_) + " before the last keys)";
  return text;
}

}  // namespace vyndar::e2e
