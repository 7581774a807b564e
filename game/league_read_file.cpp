/*
 * Reads a whole regular file into memory, up to a cap the caller sets. The file is opened first
 * and its type then asked of the open descriptor, so the check and the bytes concern the same file
 * even if the path is replaced meanwhile. Descriptor closes it on each way out, exceptions
 * included.
 */
#include "game/league_read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "game/league_error.h"

namespace vyndar {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  // Two owners of one number would close it twice, and the second close could hit a file opened
  // since.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void FailWithErrno(const std::string& what, int error) {
  throw LeagueError(what + ": " + std::strerror(error));
}

}  // namespace

std::optional<LeagueFileBytes> ReadLeagueFile(const std::string& path, std::size_t maxBytes,
                                              Links links) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP && links == Links::Refuse) throw LeagueError("is a symbolic link");
    FailWithErrno("cannot be opened", errno);
  }
  const Descriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) FailWithErrno("cannot be read", errno);
  if (!S_ISREG(status.st_mode)) throw LeagueError("is not a regular file");

  // The text grows with what the file holds, up to one byte past the cap.
  LeagueFileBytes result{.bytes = {}, .mode = status.st_mode};
  char chunk[16 * 1024];
  while (result.bytes.size() <= maxBytes) {
    // With a cap of 1024 and nothing read yet, up to 1025 bytes are asked for. A file of exactly
    // 1024 then reaches its end and passes; a 1025th byte ends the loop and is refused below.
    const std::size_t wanted = std::min(sizeof chunk, maxBytes + 1 - result.bytes.size());
    const ssize_t got = ::read(fd, chunk, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailWithErrno("cannot be read", errno);
    if (got == 0) break;
    result.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  if (result.bytes.size() > maxBytes) {
    throw LeagueError("is larger than " + std::to_string(maxBytes) + " bytes");
  }
  return result;
}

}  // namespace vyndar
