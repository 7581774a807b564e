/*
 * Asks the kernel for the descriptor's socket type, which fails for a non-socket, then for its
 * peer, which fails when unconnected.
 */
#include "platform/linux/connected_socket.h"

#include <sys/socket.h>

namespace vyndar {

bool IsConnectedStreamSocket(int fd) {
  int type = 0;
  socklen_t typeLength = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM) {
    return false;
  }
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof peer;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

}  // namespace vyndar
