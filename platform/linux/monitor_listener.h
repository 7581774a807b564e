#pragma once
// The socket on which a node waits for the sysop's monitor: a Unix socket
// of sequenced packets in the game directory, readable and writable by
// its owner alone (mode 0600), and a connection counts only when the
// process at the other end runs under the same user id (SO_PEERCRED).
// A socket file left behind by a node that was killed is taken over; one
// that a running node still listens on is left to it.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace vyndar {

class MonitorListener {
 public:
  MonitorListener() = default;
  ~MonitorListener();
  MonitorListener(const MonitorListener&) = delete;
  MonitorListener& operator=(const MonitorListener&) = delete;

  // Listens on `directory`/MonitorSocketName(nodeNumber) (an empty
  // directory is the current one). False when the socket cannot be made.
  bool Listen(const std::filesystem::path& directory, int nodeNumber);
  bool Listening() const { return fd_ >= 0; }
  // The listening descriptor (non-blocking), or -1.
  int Handle() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }

  // The next waiting connection of the socket's own user, non-blocking;
  // -1 when none is waiting. Connections of other users are refused with a
  // farewell and closed. A failure other than "none waiting" ends the
  // listening.
  int Accept();

 private:
  // A socket file at the path whose node is gone (nobody accepts on it).
  bool IsLeftBehind() const;
  void Close();

  int fd_ = -1;
  std::filesystem::path path_;
  // The socket file this listener made, so that it removes its own only.
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The user id of the process at the other end of a Unix socket; -1 when
// it cannot be told.
long PeerUserId(int fd);

}  // namespace vyndar
