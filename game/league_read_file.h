#pragma once
// Reading a file of the league (the settings, a received record, the
// league table) with the care every outside input gets: opened without
// blocking, so that a FIFO cannot hold the program; regular files only;
// never more than a cap.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace vyndar {

struct LeagueFileBytes {
  std::string bytes;
  mode_t mode = 0;
};

enum class Links { Follow, Refuse };

// The file's bytes and mode, or nothing when there is no such file. Throws
// LeagueError with a text that does not name the file ("cannot be opened:
// ...", "is not a regular file", "is larger than N bytes").
std::optional<LeagueFileBytes> ReadLeagueFile(const std::string& path, std::size_t maxBytes,
                                              Links links);

}  // namespace vyndar
