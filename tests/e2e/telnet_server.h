#pragma once
// Debian's telnet server (inetutils-telnetd) on loopback, run as inetd runs
// it: the test listens on a port the kernel picks, accepts the caller's
// connection and starts telnetd on it, with the login program replaced by
// the given one. telnetd gives that program a pseudo-terminal, as it gives
// a BBS's login.
//
//   TelnetServer server;
//   PtySession caller({.path = TelnetServer::CLIENT,
//                      .arguments = {"-8", "-E", "127.0.0.1", server.PortText()}});
//   ASSERT_TRUE(server.ServeOne(door, std::chrono::seconds(10)));

#include <sys/types.h>

#include <chrono>
#include <string>

namespace vyndar::e2e {

class TelnetServer {
 public:
  static constexpr const char* SERVER = "/usr/sbin/telnetd";
  // Debian's inetutils telnet client.
  static constexpr const char* CLIENT = "/usr/bin/inetutils-telnet";
  // Whether both are installed (scripts/test installs them).
  static bool Installed();

  // Listens on 127.0.0.1, on a port the kernel picks; throws when it cannot.
  TelnetServer();
  // Ends telnetd, should it still run, and waits for it.
  ~TelnetServer();
  TelnetServer(const TelnetServer&) = delete;
  TelnetServer& operator=(const TelnetServer&) = delete;

  std::string PortText() const { return std::to_string(port_); }

  // Accepts one connection within `timeout` and starts telnetd on it, in
  // the directory `workingDirectory`, running `login` (a program path,
  // no arguments) for the caller. False when nobody connected in time.
  bool ServeOne(const std::string& login, const std::string& workingDirectory,
                std::chrono::milliseconds timeout);
  // Whether telnetd has ended, waiting up to `timeout` for it.
  bool Ended(std::chrono::milliseconds timeout);

 private:
  int listener_ = -1;
  int port_ = 0;
  pid_t server_ = -1;
  int serverGone_ = -1;  // a pidfd of telnetd: readable once it has ended
};

}  // namespace vyndar::e2e
