#include "platform/linux/monitor_listener.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/linux/monitor_protocol.h"

namespace vyndar {

namespace {

// False when the path does not fit in a socket address.
bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  const std::string text = path.string();
  if (text.empty() || text.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

bool BindOwnerOnly(int fd, const sockaddr_un& address) {
  // The file is made with the mode the umask leaves: 0600 from the start,
  // with no moment in which others could connect.
  const mode_t umaskBefore = umask(0177);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  umask(umaskBefore);
  return bound;
}

bool IsListeningUnixSocket(int fd) {
  int listening = 0;
  int domain = 0;
  socklen_t length = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening != 1) {
    return false;
  }
  length = sizeof domain;
  return getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0 && domain == AF_UNIX;
}

// The path a Unix socket is bound to; empty when it cannot be told.
std::string BoundPath(int fd) {
  sockaddr_un address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  if (length <= offsetof(sockaddr_un, sun_path)) return {};
  return std::string(address.sun_path, strnlen(address.sun_path, sizeof address.sun_path));
}

}  // namespace

long PeerUserId(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
  return static_cast<long>(credentials.uid);
}

MonitorListener::~MonitorListener() { Close(); }

ListenResult MonitorListener::Listen(const std::filesystem::path& directory, int nodeNumber) {
  Close();
  path_ = directory / MonitorSocketName(nodeNumber);
  if (TakeHandedOver()) return ListenResult::Listening;
  return ListenAfresh();
}

bool MonitorListener::TakeHandedOver() {
  const char* named = std::getenv(MONITOR_LISTENER_VARIABLE);
  if (named == nullptr) return false;
  // Whatever comes of it, the variable has done its work.
  std::istringstream words{std::string(named)};
  unsetenv(MONITOR_LISTENER_VARIABLE);
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  // Only a listening Unix socket is taken or closed: the variable may name
  // any descriptor.
  if (!(words >> fd >> device >> inode) || fd < 0 || !IsListeningUnixSocket(fd)) return false;
  struct stat file {};
  const bool same = BoundPath(fd) == path_.string() && lstat(path_.c_str(), &file) == 0 &&
                    S_ISSOCK(file.st_mode) && file.st_uid == geteuid() && file.st_dev == device &&
                    file.st_ino == inode;
  if (!same) {
    // The earlier program's socket for another node, or its file is gone.
    close(fd);
    return false;
  }
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_ = fd;
  device_ = device;
  inode_ = inode;
  return true;
}

ListenResult MonitorListener::ListenAfresh() {
  sockaddr_un address{};
  if (!FillAddress(path_, address)) return ListenResult::Failed;
  fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return ListenResult::Failed;
  bool bound = BindOwnerOnly(fd_, address);
  ListenResult failure = ListenResult::Failed;
  if (!bound && errno == EADDRINUSE) {
    if (IsLeftBehind()) {
      bound = unlink(path_.c_str()) == 0 && BindOwnerOnly(fd_, address);
    } else {
      failure = ListenResult::InUse;
    }
  }
  struct stat made {};
  if (!bound || listen(fd_, SOMAXCONN) != 0 || lstat(path_.c_str(), &made) != 0) {
    close(fd_);
    fd_ = -1;
    return bound ? ListenResult::Failed : failure;
  }
  device_ = made.st_dev;
  inode_ = made.st_ino;
  return ListenResult::Listening;
}

bool MonitorListener::IsLeftBehind() const {
  struct stat file {};
  if (lstat(path_.c_str(), &file) != 0 || !S_ISSOCK(file.st_mode) || file.st_uid != geteuid()) {
    return false;
  }
  sockaddr_un address{};
  FillAddress(path_, address);
  // Without waiting: a session whose queue is full is still there.
  const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno == ECONNREFUSED;
  close(probe);
  return refused;
}

void MonitorListener::HandOnToNextProgram() {
  if (fd_ < 0) return;
  fcntl(fd_, F_SETFD, 0);
  const std::string value =
      std::to_string(fd_) + " " + std::to_string(device_) + " " + std::to_string(inode_);
  setenv(MONITOR_LISTENER_VARIABLE, value.c_str(), 1);
}

void MonitorListener::KeepFromNextProgram() {
  if (fd_ >= 0) fcntl(fd_, F_SETFD, FD_CLOEXEC);
  unsetenv(MONITOR_LISTENER_VARIABLE);
}

int MonitorListener::Accept() {
  while (fd_ >= 0) {
    const int connection = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors, say: stop listening rather than be woken for
      // the same connection again and again.
      if (errno != EAGAIN && errno != EWOULDBLOCK) Close();
      return -1;
    }
    if (PeerUserId(connection) == static_cast<long>(geteuid())) return connection;
    SendPacket(connection, MONITOR_FAREWELL, "Refused: this node runs under another user.");
    close(connection);
  }
  return -1;
}

void MonitorListener::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  struct stat file {};
  if (lstat(path_.c_str(), &file) == 0 && file.st_dev == device_ && file.st_ino == inode_) {
    unlink(path_.c_str());
  }
}

}  // namespace vyndar
