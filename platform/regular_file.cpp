/*
 * Hands back a descriptor only after fstat has shown a regular file, and reads such a file up to a
 * size cap. ReadRegularFile goes through OpenRegularFile, so both refuse the same things in the
 * same way. The descriptor sits in an OpenFile as soon as open() returns, so a throw after that
 * still closes it.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/outcome.h"

namespace vyndar {

namespace {

constexpr std::size_t CHUNK = 64 * 1024;

int CodeOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERR_PERMISSION_DENIED;
    case ENOSPC:
    case EDQUOT: return ERR_DISK_FULL;
    default: return ERR_PATH_ACCESS;
  }
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why, int location) {
  throw RuntimeFailure(ERR_PATH_ACCESS, location, "cannot open " + path + ": " + why);
}

}  // namespace

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// The descriptor is given up before close() runs, so the destructor cannot close the same number
// again, even after a failure. With nothing open the answer is true.
bool OpenFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

OpenFile OpenRegularFile(const std::string& path, int flags, const OpenRules& rules, int location) {
  // Non-blocking: opening a FIFO for reading would wait for a writer, for
  // writing fail with ENXIO; on a regular file the flag changes nothing.
  flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (!rules.followLinks) flags |= O_NOFOLLOW;
  OpenFile file(::open(path.c_str(), flags, 0600));
  if (file.Fd() < 0) {
    // Kept at once, since building the message strings may change errno.
    const int error = errno;
    // With links followed, ELOOP means too many links on the way, and gets the general message.
    if (error == ELOOP && !rules.followLinks) Refuse(path, "it is a symbolic link", location);
    if (error == ENXIO) Refuse(path, "it is not a regular file", location);
    throw RuntimeFailure(CodeOfOpenError(error), location,
                         "cannot open " + path + ": " + std::strerror(error));
  }
  struct stat status {};
  // Asks about the open descriptor, not the path, so a file swapped in at the path after open()
  // cannot change the answer.
  if (::fstat(file.Fd(), &status) != 0) {
    throw RuntimeFailure(ERR_DEVICE_IO, location,
                         "cannot open " + path + ": " + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    Refuse(path, std::string("it is ") + KindOf(status.st_mode) + ", not a regular file", location);
  }
  if (rules.ownUserOnly && status.st_uid != ::geteuid()) {
    Refuse(path, "it belongs to another user (uid " + std::to_string(status.st_uid) + ")",
           location);
  }
  return file;
}

FileContents ReadRegularFile(const std::string& path, std::size_t maxBytes, const OpenRules& rules,
                             int location) {
  const OpenFile file = OpenRegularFile(path, O_RDONLY, rules, location);
  FileContents contents;
  // One byte past the cap tells whether the file goes on.
  while (contents.bytes.size() <= maxBytes) {
    // With a cap of 100000 and full reads, the first takes 65536 bytes and the second 34465,
    // 100001 in all; the loop ends and the extra byte is dropped below.
    const std::size_t want = std::min(CHUNK, maxBytes + 1 - contents.bytes.size());
    const std::size_t had = contents.bytes.size();
    contents.bytes.resize(had + want);
    const ssize_t got = ::read(file.Fd(), contents.bytes.data() + had, want);
    if (got < 0 && errno == EINTR) {
      // Takes back the zero bytes that resize added, or they would count as file contents.
      contents.bytes.resize(had);
      continue;
    }
    if (got < 0) {
      throw RuntimeFailure(ERR_DEVICE_IO, location,
                           "cannot read " + path + ": " + std::strerror(errno));
    }
    contents.bytes.resize(had + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  if (contents.bytes.size() > maxBytes) {
    contents.bytes.resize(maxBytes);
    contents.cut = true;
  }
  return contents;
}

}  // namespace vyndar
