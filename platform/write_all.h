#pragma once
// Writing a whole buffer to a descriptor, however many writes it takes.

#include <string_view>

namespace vyndar {

// Writes every byte, going on after a write that a signal interrupted.
// Returns false at the first write that fails or takes nothing (errno
// tells why). Safe in a signal handler: it allocates nothing.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace vyndar
