#pragma once
// Whether a descriptor the host handed over is a connected stream socket:
// the socket line takes only such a one.

namespace vyndar {

bool IsConnectedStreamSocket(int fd);

}  // namespace vyndar
