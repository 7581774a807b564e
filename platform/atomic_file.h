#pragma once
// Replacing a file that others read: the new contents go to a temporary
// file beside it, which is flushed to disk and then renamed over the old
// one, so a reader sees either the old file or the whole new one.

#include <string>
#include <string_view>

namespace vyndar {

// Throws RuntimeFailure with code 61 (disk full) when the disk is full and
// 75 (path/file access error) on any other failure; `location` is passed on.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes, int location);

}  // namespace vyndar
