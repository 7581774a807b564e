#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/outcome.h"

namespace vyndar {

FileLock::FileLock(const std::string& lockPath, int location) {
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    throw RuntimeFailure(ERR_PATH_ACCESS, location,
                         "cannot open " + lockPath + ": " + std::strerror(errno));
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd_);
    throw RuntimeFailure(ERR_PATH_ACCESS, location,
                         "cannot lock " + lockPath + ": " + std::strerror(error));
  }
}

// Closing the descriptor releases the lock.
FileLock::~FileLock() { ::close(fd_); }

}  // namespace vyndar
