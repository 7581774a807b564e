#include "platform/linux/monitor_listener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/monitor_protocol.h"

namespace vyndar {

namespace {

constexpr int BACKLOG = 4;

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

}  // namespace

long PeerUserId(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return -1;
  return static_cast<long>(credentials.uid);
}

MonitorListener::~MonitorListener() { Close(); }

bool MonitorListener::Listen(const std::filesystem::path& directory, int nodeNumber) {
  Close();
  path_ = directory / MonitorSocketName(nodeNumber);
  sockaddr_un address{};
  if (!FillAddress(path_, address)) return false;
  fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  bool bound = BindOwnerOnly(fd_, address);
  if (!bound && errno == EADDRINUSE && IsLeftBehind() && unlink(path_.c_str()) == 0) {
    bound = BindOwnerOnly(fd_, address);
  }
  struct stat made {};
  if (!bound || listen(fd_, BACKLOG) != 0 || lstat(path_.c_str(), &made) != 0) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  device_ = made.st_dev;
  inode_ = made.st_ino;
  return true;
}

bool MonitorListener::IsLeftBehind() const {
  struct stat file {};
  if (lstat(path_.c_str(), &file) != 0 || !S_ISSOCK(file.st_mode) || file.st_uid != geteuid()) {
    return false;
  }
  sockaddr_un address{};
  FillAddress(path_, address);
  const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno == ECONNREFUSED;
  close(probe);
  return refused;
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
