/*
 * Tells whether standard error leads to a given descriptor or path by comparing what fstat and
 * stat report, with false when either cannot be examined, and writes text there.
 */
#include "platform/linux/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vyndar {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  // One terminal can have several nodes with different inodes, so character devices compare by
  // device number; pipes, sockets and files compare by filesystem and inode.
  if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool StandardErrorIsSameFileAs(int fd) {
  struct stat error {};
  struct stat other {};
  if (fd < 0 || fstat(STDERR_FILENO, &error) != 0 || fstat(fd, &other) != 0) return false;
  return SameFile(error, other);
}

bool StandardErrorIsDevice(const std::string& path) {
  struct stat error {};
  struct stat device {};
  if (path.empty() || fstat(STDERR_FILENO, &error) != 0 || stat(path.c_str(), &device) != 0) {
    return false;
  }
  return SameFile(error, device);
}

void WriteStandardError(std::string_view text) {
  const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
  (void)written;
}

}  // namespace vyndar
