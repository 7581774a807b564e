/*
 * Names the node's socket file and moves single packets, kind byte first, over a connected socket,
 * retrying after a signal and folding errno into the three results its callers act on.
 */
#include "platform/linux/monitor_protocol.h"

#include <sys/socket.h>

#include <cerrno>

namespace vyndar {

std::string MonitorSocketName(int nodeNumber) {
  return "vyndar-monitor-" + std::to_string(nodeNumber) + ".sock";
}

PacketResult SendPacket(int fd, char kind, std::string_view body) {
  std::string packet(1, kind);
  // A longer body is cut here without notice, so callers split it first.
  packet.append(body.substr(0, MONITOR_PACKET_MAX - 1));
  while (true) {
    // Without MSG_NOSIGNAL a monitor that has gone would raise SIGPIPE instead of giving Closed.
    if (send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) >= 0) return PacketResult::Done;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? PacketResult::NotNow : PacketResult::Closed;
  }
}

PacketResult ReceivePacket(int fd, MonitorPacket& packet) {
  char buffer[MONITOR_PACKET_MAX];
  while (true) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      packet.kind = buffer[0];
      packet.body.assign(buffer + 1, static_cast<std::size_t>(n - 1));
      return PacketResult::Done;
    }
    if (n == 0) return PacketResult::Closed;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? PacketResult::NotNow : PacketResult::Closed;
  }
}

}  // namespace vyndar
