#pragma once
// Replacing a file that others read, the one way every file the programs
// rewrite whole is written (drop files, the score files, the hand-off
// file): the new contents go to a temporary file beside it, which is
// flushed to disk and then renamed over the old one, so a reader sees
// either the old file or the whole new one.
//
// The replacement is the file the host gave: it keeps the old file's mode,
// and its owner and group where this process may set them (a group it
// cannot set takes the group's permissions with it, so the file is never
// open to more people than before). A file that did not exist is made
// 0600. A symbolic link is followed to the file it names, which is the one
// replaced; the link stays. A link is followed only when it belongs to
// this process's user, to root or to the owner of its directory: a link
// that someone else planted is refused.
//
// The temporary file has a name nobody can guess, is created only where
// no file or link of that name is, and is 0600 until it gets the final
// mode, so nobody can read it or write through it meanwhile.
//
// Where the directory takes no new file but the file itself is writable,
// the file is rewritten in place (truncated, written, flushed) instead, and
// the caller is told so for the error log.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vyndar {

// What the error log should hear of a replacement: nothing when the file
// was replaced whole; why, when it had to be rewritten in place.
using ReplacementNote = std::optional<std::string>;

// Throws RuntimeFailure with code 61 (disk full) when the disk is full and
// 75 (path/file access error) on any other failure; `location` is passed
// on. On a failure the old file is as it was and no temporary file is left.
[[nodiscard]] ReplacementNote ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                                    int location);

// The same, calling `afterStep` with the step's name after each step
// ("created", "written", "owner", "mode", "renamed", "rewritten in place"),
// so that a test can look at the directory between them.
[[nodiscard]] ReplacementNote ReplaceFileAtomically(
    const std::string& path, std::string_view bytes, int location,
    const std::function<void(std::string_view step)>& afterStep);

}  // namespace vyndar
