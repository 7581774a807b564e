/*
 * Makes a single non-blocking attempt at an exclusive flock on the lock file, after opening it and
 * narrowing its mode. The descriptor then moves into the returned FileLock.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/outcome.h"

namespace vyndar {

namespace {

constexpr mode_t LOCK_FILE_MODE = 0600;

}  // namespace

std::optional<FileLock> FileLock::TryToTake(const std::string& lockPath, int location) {
  OpenFile file;
  try {
    file = OpenRegularFile(lockPath, O_RDWR | O_CREAT, {.followLinks = false, .ownUserOnly = true},
                           location);
  } catch (const RuntimeFailure& failure) {
    // Whatever code the open failed with, callers see 75, with the original text kept.
    throw RuntimeFailure(ERR_PATH_ACCESS, location, failure.what());
  }
  // A lock file of an older installation may be open to everyone.
  struct stat status {};
  if (::fstat(file.Fd(), &status) == 0 && (status.st_mode & 07777) != LOCK_FILE_MODE) {
    ::fchmod(file.Fd(), LOCK_FILE_MODE);
  }
  while (::flock(file.Fd(), LOCK_EX | LOCK_NB) != 0) {
    // A signal cut the call short, which says nothing about the lock, so ask again.
    if (errno == EINTR) continue;
    // flock belongs to the open file, so a second take within this same process also ends here.
    if (errno == EWOULDBLOCK) return std::nullopt;
    throw RuntimeFailure(ERR_PATH_ACCESS, location,
                         "cannot lock " + lockPath + ": " + std::strerror(errno));
  }
  return FileLock(std::move(file));
}

}  // namespace vyndar
