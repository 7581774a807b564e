#pragma once
// What a node's console and the sysop's monitor program (vyndar-monitor)
// say to each other. The node listens on a Unix socket of sequenced
// packets in the game directory, one per node; each packet starts with a
// kind byte:
//   monitor -> node  KEYS      the bytes the sysop's terminal sent
//                    SIZE      "<rows> <columns>" of that terminal
//   node -> monitor  SCREEN    bytes for the terminal (UTF-8 text, ANSI)
//                    FAREWELL  a text; the node closes the connection for
//                              good: the session has ended, or the
//                              monitor is refused
// A connection that ends without a farewell is a change of program on the
// node (vyndar10 and vyndar2 take turns): the monitor attaches again.

#include <cstddef>
#include <string>
#include <string_view>

namespace vyndar {

enum MonitorPacketKind : char {
  MONITOR_KEYS = 'k',
  MONITOR_SIZE = 'w',
  MONITOR_SCREEN = 's',
  MONITOR_FAREWELL = 'x',
};

// The largest packet either side sends, kind byte included.
constexpr std::size_t MONITOR_PACKET_MAX = 16 * 1024;

// The socket's file name in the game directory: "vyndar-monitor-<node>.sock".
std::string MonitorSocketName(int nodeNumber);

struct MonitorPacket {
  char kind = 0;
  std::string body;
};

enum class PacketResult {
  Done,    // sent, or one received
  NotNow,  // the socket is full, or nothing is waiting (non-blocking sockets)
  Closed,  // the other side has gone, or the socket failed
};

// One packet of `kind` with `body` (at most MONITOR_PACKET_MAX - 1 bytes).
// Waits only when the socket is a blocking one.
PacketResult SendPacket(int fd, char kind, std::string_view body);
// The next packet; waits only when the socket is a blocking one.
PacketResult ReceivePacket(int fd, MonitorPacket& packet);

}  // namespace vyndar
