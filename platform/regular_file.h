#pragma once
// Opening the files the programs read and rewrite. A FIFO or a device put
// where a file belongs would hold the node for good in open() or read(),
// so every open here is non-blocking and anything but a regular file is
// refused with a message that says what it is instead.

#include <cstddef>
#include <string>

namespace vyndar {

// An open file descriptor, closed with the object.
class OpenFile {
 public:
  explicit OpenFile(int fd = -1) : fd_(fd) {}
  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int Fd() const { return fd_; }
  // Closes now, for a caller that must know whether the last write made
  // it: false (with errno set) when close fails.
  bool Close();

 private:
  int fd_;
};

struct OpenRules {
  bool followLinks = true;   // false: a symbolic link at the path is refused
  bool ownUserOnly = false;  // true: a file that belongs to another user is refused
};

// Opens the regular file at `path` with `flags` (O_RDONLY, O_WRONLY, O_RDWR,
// O_CREAT, ...). A failure is a RuntimeFailure at `location` that names the
// file and the reason: 53 when there is no such file, 70 without
// permission, 75 for anything that is not a regular file (a FIFO, a
// device, a directory), a link refused, another user's file refused.
OpenFile OpenRegularFile(const std::string& path, int flags, const OpenRules& rules, int location);

struct FileContents {
  std::string bytes;
  bool cut = false;  // the file goes on past the bytes read
};

// At most `maxBytes` of the file from its start, never more in memory
// whatever the file's size; `cut` tells that there was more. Fails as
// OpenRegularFile does, and with 57 when the file cannot be read.
FileContents ReadRegularFile(const std::string& path, std::size_t maxBytes, const OpenRules& rules,
                             int location);

}  // namespace vyndar
