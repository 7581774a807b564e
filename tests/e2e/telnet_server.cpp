/*
 * The constructor opens the listening socket, ServeOne hands one connection from it to a forked
 * telnetd, and Ended reaps that child. server_ holds the child's pid until it is reaped and then
 * returns to -1, so the destructor never signals a pid already waited for. A client may connect
 * before ServeOne is called, since the kernel queues the connection.
 */
#include "tests/e2e/telnet_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace vyndar::e2e {

bool TelnetServer::Installed() { return access(SERVER, X_OK) == 0 && access(CLIENT, X_OK) == 0; }

TelnetServer::TelnetServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  auto* name = reinterpret_cast<sockaddr*>(&address);
  if (listener_ < 0 || bind(listener_, name, sizeof address) != 0 || listen(listener_, 1) != 0 ||
      getsockname(listener_, name, &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  // Binding to port 0 let the kernel choose; getsockname has since filled in the real port, in
  // network byte order.
  port_ = ntohs(address.sin_port);
}

TelnetServer::~TelnetServer() {
  if (server_ > 0 && !Ended(std::chrono::milliseconds(0))) {
    kill(server_, SIGTERM);
    if (!Ended(std::chrono::seconds(2))) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
  }
  if (listener_ >= 0) close(listener_);
  if (serverGone_ >= 0) close(serverGone_);
}

bool TelnetServer::ServeOne(const std::string& login, const std::string& workingDirectory,
                            std::chrono::milliseconds timeout) {
  pollfd waiting{listener_, POLLIN, 0};
  if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) return false;
  const int connection = accept(listener_, nullptr, nullptr);
  if (connection < 0) return false;
  const std::string program = SERVER;
  server_ = fork();
  if (server_ == 0) {
    // As inetd starts it: the connection on its standard input, output and error.
    dup2(connection, STDIN_FILENO);
    dup2(connection, STDOUT_FILENO);
    dup2(connection, STDERR_FILENO);
    if (chdir(workingDirectory.c_str()) == 0) {
      execl(program.c_str(), "telnetd", "--no-hostinfo", "--exec-login", login.c_str(),
            static_cast<char*>(nullptr));
    }
    // _exit skips the exit handlers and stdio buffers the child inherited from the test process.
    _exit(127);
  }
  // With this copy left open, the caller would see no end of connection when telnetd exits.
  close(connection);
  if (server_ < 0) return false;
  serverGone_ = static_cast<int>(syscall(SYS_pidfd_open, server_, 0));
  return true;
}

bool TelnetServer::Ended(std::chrono::milliseconds timeout) {
  if (server_ <= 0) return true;
  pollfd ended{serverGone_, POLLIN, 0};
  poll(&ended, 1, static_cast<int>(timeout.count()));
  // The poll only waits; waitpid decides, so a pidfd of -1, which poll ignores, costs the full
  // timeout but gives no false result.
  if (waitpid(server_, nullptr, WNOHANG) != server_) return false;
  server_ = -1;
  return true;
}

}  // namespace vyndar::e2e
