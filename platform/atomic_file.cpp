#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/outcome.h"
#include "platform/random_name.h"
#include "platform/regular_file.h"
#include "platform/write_all.h"

namespace vyndar {

namespace {

constexpr int MAX_LINK_HOPS = 40;
constexpr int NAME_ATTEMPTS = 16;
constexpr mode_t NEW_FILE_MODE = 0600;

using Step = std::function<void(std::string_view)>;

bool IsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// The directory takes no new file here (or no rename over the old one),
// though the file itself may still be writable.
bool DirectoryRefuses(int error) { return error == EACCES || error == EPERM; }

[[noreturn]] void Fail(const std::string& what, int error, int location) {
  // A file grown past the size limit of the process is as full as a disk.
  const int code = IsFull(error) ? ERR_DISK_FULL : ERR_PATH_ACCESS;
  throw RuntimeFailure(code, location, what + ": " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether this process follows a link: its own, root's, or one made by
// the owner of the directory it is in (the kernel's rule for links in
// shared directories, fs.protected_symlinks).
bool MayFollow(const std::string& link, const struct stat& linkStatus) {
  if (linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == 0) return true;
  struct stat directory {};
  return ::stat(DirectoryOf(link).c_str(), &directory) == 0 &&
         directory.st_uid == linkStatus.st_uid;
}

// The file that the bytes go to: `path` itself, or the end of the chain of
// links that starts there.
std::string FileBehindLinks(const std::string& path, int location) {
  std::string current = path;
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    if (!MayFollow(current, status)) {
      throw RuntimeFailure(ERR_PATH_ACCESS, location,
                           "cannot replace " + path + ": " + current +
                               " is a symbolic link of another user (uid " +
                               std::to_string(status.st_uid) + ")");
    }
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
    if (length < 0) Fail("cannot replace " + path, errno, location);
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (next.empty() || next.front() != '/') next = DirectoryOf(current) + "/" + next;
    current = next;
  }
  throw RuntimeFailure(ERR_PATH_ACCESS, location,
                       "cannot replace " + path + ": too many symbolic links");
}

// What the replacement takes over from the file it replaces.
struct Keeping {
  bool existed = false;
  mode_t mode = NEW_FILE_MODE;
  uid_t owner = 0;
  gid_t group = 0;
};

Keeping WhatToKeep(const std::string& file, const std::string& path, int location) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    if (errno == ENOENT) return {};
    Fail("cannot replace " + path, errno, location);
  }
  if (!S_ISREG(status.st_mode)) {
    throw RuntimeFailure(ERR_PATH_ACCESS, location,
                         "cannot replace " + path + ": " + file + " is not a regular file");
  }
  return {true, status.st_mode & 07777, status.st_uid, status.st_gid};
}

// The file's owner and group where this process may set them; the mode to
// give it then.
mode_t TakeOwnerAndGroup(int fd, const Keeping& keeping) {
  if (!keeping.existed) return keeping.mode;
  struct stat now {};
  if (::fstat(fd, &now) != 0) return keeping.mode & ~mode_t{077};
  if (now.st_uid == keeping.owner && now.st_gid == keeping.group) return keeping.mode;
  if (::fchown(fd, keeping.owner, keeping.group) == 0) return keeping.mode;
  if (::fchown(fd, static_cast<uid_t>(-1), keeping.group) == 0) return keeping.mode;
  // The group's permissions belong to the old group, not to this one.
  return keeping.mode & ~mode_t{S_IRWXG};
}

// The temporary file beside `file`: its name, and the descriptor.
struct Temporary {
  std::string name;
  OpenFile file;
};

// A hidden name beside the file, so that a mailer that ships every file of
// a folder (a binkd file box holding league records) never sends one half
// written.
std::string TemporaryName(const std::string& file) {
  const std::filesystem::path target(file);
  const std::string name = "." + target.filename().string() + "." + UnguessableName() + ".tmp";
  return (target.parent_path() / name).string();
}

// Nothing when the directory takes no new file; `refusal` says why.
std::optional<Temporary> CreateTemporary(const std::string& file, const std::string& path,
                                         int location, int& refusal) {
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    std::string name = TemporaryName(file);
    const int fd =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
    if (fd >= 0) return Temporary{std::move(name), OpenFile(fd)};
    if (errno == EEXIST) continue;
    if (DirectoryRefuses(errno)) {
      refusal = errno;
      return std::nullopt;
    }
    Fail("cannot create a temporary file beside " + path, errno, location);
  }
  Fail("cannot create a temporary file beside " + path, EEXIST, location);
}

void FlushDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

ReplacementNote RewriteInPlace(const std::string& file, const std::string& path,
                               std::string_view bytes, int location, int directoryError,
                               const Step& afterStep) {
  const std::string why =
      "its directory takes no new file (" + std::string(std::strerror(directoryError)) + ")";
  OpenFile target;
  try {
    target = OpenRegularFile(file, O_WRONLY, {.followLinks = false}, location);
  } catch (const RuntimeFailure& failure) {
    throw RuntimeFailure(ERR_PATH_ACCESS, location,
                         "cannot replace " + path + ": " + why + ", and " + failure.what());
  }
  if (::ftruncate(target.Fd(), 0) != 0 || !WriteAll(target.Fd(), bytes) ||
      ::fsync(target.Fd()) != 0 || !target.Close()) {
    Fail("cannot rewrite " + path + " in place", errno, location);
  }
  afterStep("rewritten in place");
  return path + " rewritten in place: " + why;
}

}  // namespace

ReplacementNote ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                      int location) {
  return ReplaceFileAtomically(path, bytes, location, [](std::string_view) {});
}

ReplacementNote ReplaceFileAtomically(const std::string& path, std::string_view bytes, int location,
                                      const Step& afterStep) {
  const std::string file = FileBehindLinks(path, location);
  const Keeping keeping = WhatToKeep(file, path, location);
  int refusal = 0;
  std::optional<Temporary> temporary = CreateTemporary(file, path, location, refusal);
  if (!temporary) return RewriteInPlace(file, path, bytes, location, refusal, afterStep);
  afterStep("created");

  const int fd = temporary->file.Fd();
  const auto removeAndFail = [&](const std::string& what, int error) {
    ::unlink(temporary->name.c_str());
    Fail(what, error, location);
  };
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) removeAndFail("cannot write " + path, errno);
  afterStep("written");
  const mode_t mode = TakeOwnerAndGroup(fd, keeping);
  afterStep("owner");
  if (::fchmod(fd, mode) != 0) removeAndFail("cannot set the mode of " + path, errno);
  afterStep("mode");
  if (!temporary->file.Close()) removeAndFail("cannot write " + path, errno);
  if (::rename(temporary->name.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary->name.c_str());
    if (DirectoryRefuses(error)) {
      return RewriteInPlace(file, path, bytes, location, error, afterStep);
    }
    Fail("cannot replace " + path, error, location);
  }
  afterStep("renamed");
  FlushDirectory(DirectoryOf(file));
  return std::nullopt;
}

}  // namespace vyndar
