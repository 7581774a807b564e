#pragma once
// The game keeps its numbers in 16 bits. A computed value stored back into
// a 16-bit field stops at the nearer end of the range instead of wrapping
// (so a score past 32767 stays 32767).

#include <cstdint>

namespace vyndar {

constexpr int16_t ToInt16(int value) {
  return static_cast<int16_t>(value > INT16_MAX ? INT16_MAX : value < INT16_MIN ? INT16_MIN : value);
}

}  // namespace vyndar
