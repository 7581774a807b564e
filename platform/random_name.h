#pragma once
// Names for files that others must not be able to guess in advance (and
// so plant a link or a file under): letters and digits from the kernel's
// random source.

#include <cstddef>
#include <string>

namespace vyndar {

// `length` characters of A-Z, a-z and 0-9; twelve give 71 bits.
std::string UnguessableName(std::size_t length = 12);

}  // namespace vyndar
