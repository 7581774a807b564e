#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/outcome.h"

namespace vyndar {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int location) {
  const int error = errno;
  // A file grown past the size limit of the process is as full as a disk.
  const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
  const int code = full ? ERR_DISK_FULL : ERR_PATH_ACCESS;
  throw RuntimeFailure(code, location, what + " " + path + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, int location) {
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) Fail("cannot create", temporary, location);
  const auto removeAndFail = [&](const std::string& what, const std::string& name) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    Fail(what, name, location);
  };
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    removeAndFail("cannot write", temporary);
  }
  if (::close(fd) != 0) removeAndFail("cannot write", temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) removeAndFail("cannot replace", path);
}

}  // namespace vyndar
