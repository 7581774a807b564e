#pragma once
// File names on this system are case-sensitive, but BBS hosts write their
// drop files as DOOR.SYS or door.sys alike. A drop file is looked for under
// its name as configured first, then under the same name in another case
// in the same directory; the directory itself is taken as written.

#include <optional>
#include <string>

namespace vyndar {

// The path of the regular file that `path` names in any case of its file
// name, or nothing when there is none.
std::optional<std::string> FindFileAnyCase(const std::string& path);

}  // namespace vyndar
