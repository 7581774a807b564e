#pragma once
// The socket on which a node waits for the sysop's monitor: a Unix socket
// of sequenced packets in the game directory, readable and writable by
// its owner alone (mode 0600), and a connection counts only when the
// process at the other end runs under the same user id (SO_PEERCRED).
//
// A session keeps its node's socket from its first program to its last:
// before one program starts the other in its place it hands the listening
// descriptor on (HandOnToNextProgram: it stays open across exec, and the
// environment variable MONITOR_LISTENER_VARIABLE tells the next program
// which descriptor it is), and the next program takes it. So the socket is served
// for as long as the session runs, the change of program included, and a
// monitor that connects meanwhile waits in the queue. Another session that
// calls itself the same node finds it served and leaves it alone; a socket
// file whose session is gone (killed, nobody listens) is taken over.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace vyndar {

// "<descriptor> <device> <inode>" of the session's listening socket and
// its file.
inline constexpr const char* MONITOR_LISTENER_VARIABLE = "VYNDAR_MONITOR_LISTENER";

enum class ListenResult {
  Listening,
  InUse,   // another running session serves the node's socket
  Failed,  // no socket could be made (the path, the directory, a foreign file)
};

class MonitorListener {
 public:
  MonitorListener() = default;
  ~MonitorListener();
  MonitorListener(const MonitorListener&) = delete;
  MonitorListener& operator=(const MonitorListener&) = delete;

  // Listens on `directory`/MonitorSocketName(nodeNumber) (an empty
  // directory is the current one): with the socket the session's earlier
  // program handed over when there is one, else with a new one.
  ListenResult Listen(const std::filesystem::path& directory, int nodeNumber);
  bool Listening() const { return fd_ >= 0; }
  // The listening descriptor (non-blocking), or -1.
  int Handle() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }

  // Leaves the listening socket open for the program that is about to
  // take this one's place, and names it in the environment; KeepFromNextProgram
  // undoes that when the other program could not be started.
  void HandOnToNextProgram();
  void KeepFromNextProgram();

  // The next waiting connection of the socket's own user, non-blocking;
  // -1 when none is waiting. Connections of other users are refused with a
  // farewell and closed. A failure other than "none waiting" ends the
  // listening.
  int Accept();

 private:
  // Takes the listening socket named by MONITOR_LISTENER_VARIABLE when it
  // is this path's; false when there is none to take.
  bool TakeHandedOver();
  ListenResult ListenAfresh();
  // A socket file at the path whose session is gone (nobody accepts on it).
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
