#pragma once
// An advisory lock for a read-update-write that several processes may run
// at once (two nodes finishing a mission at the same moment). The lock is
// held on a lock file of its own beside the data, because the data file is
// replaced by a rename and a lock on it would go with the old copy.
//
// flock needs nothing but a descriptor, so whoever can open the lock file
// can hold it: the file is this user's alone (0600), and a lock file that
// is anything else (a link, a FIFO, another user's file) is refused rather
// than used.

#include <optional>
#include <string>

#include "platform/regular_file.h"

namespace vyndar {

class FileLock {
 public:
  // Takes the lock when no other process holds it, and never waits:
  // nothing when one does. Creates the lock file where there is none. A
  // lock file that cannot be opened or is refused is a RuntimeFailure with
  // code 75 (path/file access error) at `location`, saying why.
  static std::optional<FileLock> TryToTake(const std::string& lockPath, int location);

  FileLock(FileLock&&) = default;
  FileLock& operator=(FileLock&&) = default;

 private:
  explicit FileLock(OpenFile file) : file_(std::move(file)) {}

  // Closing the descriptor releases the lock.
  OpenFile file_;
};

}  // namespace vyndar
