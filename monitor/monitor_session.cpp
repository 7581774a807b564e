#include "monitor/monitor_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>

#include "platform/linux/monitor_listener.h"
#include "platform/linux/monitor_protocol.h"
#include "platform/linux/replace_program.h"
#include "platform/linux/saved_terminal_mode.h"
#include "platform/linux/terminal_renderer.h"
#include "platform/write_all.h"

namespace vyndar {

namespace {

// After a connection ends without a farewell the node is changing program:
// how long to look for it again, and how often.
constexpr int REATTACH_MS = 10000;
constexpr int REATTACH_STEP_MS = 200;

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t leaving = 0;

void OnResize(int) { resized = 1; }
void OnLeave(int) { leaving = 1; }

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait ends and the flag is seen
  sigaction(signalNumber, &action, nullptr);
}

// A connection to the socket at `path`; -1 with errno set when there is
// none.
int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  const int failure = errno;
  close(fd);
  errno = failure;
  return -1;
}

// A connection to the node, served by a process of this user only; -1
// when there is none, with what to tell the sysop in `refusal` when the
// server is someone else's.
int ConnectToNode(int nodeNumber, const std::string& socketPath, std::string& refusal) {
  const int fd = Connect(socketPath);
  if (fd < 0) return -1;
  const long server = PeerUserId(fd);
  if (server == static_cast<long>(geteuid())) return fd;
  close(fd);
  refusal = "Refused: node " + std::to_string(nodeNumber) + " is served by another user (" +
            (server < 0 ? std::string("unknown") : "uid " + std::to_string(server)) + ").";
  errno = EPERM;
  return -1;
}

class Session {
 public:
  Session(int nodeNumber, std::string socketPath, int connection)
      : node_(nodeNumber), socketPath_(std::move(socketPath)), connection_(connection) {}
  ~Session() {
    if (connection_ >= 0) close(connection_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs until the end; returns the exit code and what to tell the sysop.
  int Run(std::string& farewell);

 private:
  void SendSize();
  // Forwards what the sysop typed; false when the sysop detaches or the
  // terminal is gone.
  bool ForwardKeys();
  enum class Node { Going, Ended, Lost };
  Node ShowNode(std::string& farewell);
  // Looks for the node again after a change of program; false when it
  // does not come back, is served by another user (said in `farewell`) or
  // the sysop detaches meanwhile.
  bool Reattach(std::string& farewell);

  int node_;
  std::string socketPath_;
  int connection_;
  bool detached_ = false;
};

void Session::SendSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  SendPacket(connection_, MONITOR_SIZE,
             std::to_string(size.ws_row) + " " + std::to_string(size.ws_col));
}

bool Session::ForwardKeys() {
  char buffer[1024];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  std::string_view typed(buffer, static_cast<std::size_t>(n));
  const std::size_t detach = typed.find(DETACH_KEY);
  const std::string_view keys = typed.substr(0, detach);
  if (!keys.empty() && connection_ >= 0) SendPacket(connection_, MONITOR_KEYS, keys);
  if (detach == std::string_view::npos) return true;
  detached_ = true;
  return false;
}

Session::Node Session::ShowNode(std::string& farewell) {
  MonitorPacket packet;
  switch (ReceivePacket(connection_, packet)) {
    case PacketResult::NotNow: return Node::Going;
    case PacketResult::Closed: return Node::Lost;
    case PacketResult::Done: break;
  }
  if (packet.kind == MONITOR_SCREEN) WriteAll(STDOUT_FILENO, packet.body);
  if (packet.kind != MONITOR_FAREWELL) return Node::Going;
  farewell = packet.body;
  return Node::Ended;
}

bool Session::Reattach(std::string& farewell) {
  close(connection_);
  connection_ = -1;
  for (int waited = 0; waited < REATTACH_MS && !leaving; waited += REATTACH_STEP_MS) {
    // What the sysop types meanwhile has no node to go to; the detach key
    // still detaches.
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    if (poll(&keyboard, 1, REATTACH_STEP_MS) > 0 && !ForwardKeys()) return false;
    connection_ = ConnectToNode(node_, socketPath_, farewell);
    if (connection_ >= 0) {
      SendSize();
      return true;
    }
    if (!farewell.empty()) return false;
  }
  return false;
}

int Session::Run(std::string& farewell) {
  SendSize();
  while (!leaving) {
    if (resized) {
      resized = 0;
      SendSize();
    }
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {connection_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;  // a signal: look at the flags
    if (watched[0].revents != 0 && !ForwardKeys()) break;
    if (watched[1].revents == 0) continue;
    const Node node = ShowNode(farewell);
    if (node == Node::Ended) return 0;
    if (node == Node::Lost && !Reattach(farewell)) {
      if (detached_) break;
      if (farewell.empty()) farewell = "Node " + std::to_string(node_) + " is no longer running.";
      return 1;
    }
  }
  if (detached_) farewell = "Detached from node " + std::to_string(node_) + "; the game goes on.";
  return 0;
}

std::string NotRunningText(int nodeNumber, int failure) {
  const std::string node = "node " + std::to_string(nodeNumber);
  switch (failure) {
    case EACCES:
    case EPERM: return "Permission denied: " + node + " runs under another user.";
    case ENOENT:
    case ECONNREFUSED: return "No game is running on " + node + ".";
    default: return "Cannot attach to " + node + ": " + std::strerror(failure);
  }
}

// Why the game directory's monitor sockets cannot be trusted; empty when
// they can: another user who may write the directory could have put any
// socket there.
std::string DirectoryDistrust(int directoryFd, const std::filesystem::path& directory) {
  struct stat status {};
  if (fstat(directoryFd, &status) != 0) return "Cannot look into the game directory.";
  const bool ownersAlone = status.st_uid == geteuid() || status.st_uid == 0;
  if (ownersAlone && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) return {};
  return "Refused: other users may write the game directory " + directory.string() + ".";
}

}  // namespace

int WatchNode(int nodeNumber) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "vyndar-monitor needs a terminal.\n";
    return 2;
  }
  // The sockets are in the game directory, which holds this program too;
  // never the current directory, which may be anyone's.
  const std::filesystem::path directory = RunningProgramDirectory();
  const int directoryFd =
      directory.empty() ? -1 : open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) {
    std::cerr << "Cannot look into the game directory " << directory.string() << ".\n";
    return 1;
  }
  if (const std::string distrust = DirectoryDistrust(directoryFd, directory); !distrust.empty()) {
    std::cerr << distrust << "\n";
    return 1;
  }
  // Through the very directory just looked at, by a name that fits in a
  // socket address however long the directory's path is.
  const std::string socketPath =
      "/proc/self/fd/" + std::to_string(directoryFd) + "/" + MonitorSocketName(nodeNumber);
  std::string refusal;
  const int connection = ConnectToNode(nodeNumber, socketPath, refusal);
  if (connection < 0) {
    std::cerr << (refusal.empty() ? NotRunningText(nodeNumber, errno) : refusal) << "\n";
    return 1;
  }
  Handle(SIGWINCH, OnResize);
  for (int signalNumber : {SIGHUP, SIGTERM}) Handle(signalNumber, OnLeave);
  signal(SIGPIPE, SIG_IGN);
  std::string farewell;
  int exitCode = 0;
  {
    SavedTerminalMode terminal;
    terminal.MakeRaw(STDIN_FILENO, GIVE_TERMINAL_BACK);
    WriteAll(STDOUT_FILENO, TAKE_TERMINAL);
    Session session(nodeNumber, socketPath, connection);
    exitCode = session.Run(farewell);
  }
  if (!farewell.empty()) std::cout << farewell << "\n";
  return exitCode;
}

}  // namespace vyndar
