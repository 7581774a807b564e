#pragma once
// Values the drop-file readers keep so that the write-back can return the
// file with the caller's new time and everything else unchanged.

namespace vyndar {

struct DropFileValues {};

}  // namespace vyndar
