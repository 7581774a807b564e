#pragma once
// An advisory lock for a read-update-write that several processes may run
// at once (two nodes finishing a mission at the same moment). The lock is
// held on a lock file of its own beside the data, because the data file is
// replaced by a rename and a lock on it would go with the old copy.

#include <string>

namespace vyndar {

class FileLock {
 public:
  // Creates the lock file if needed and blocks until this process holds
  // the lock exclusively. A lock file that cannot be opened or locked is a
  // RuntimeFailure with code 75 (path/file access error) at `location`.
  FileLock(const std::string& lockPath, int location);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace vyndar
