#pragma once
// The game keeps its numbers in 16 bits. A computed value stored back into
// a 16-bit field stops at the nearer end of the range instead of wrapping
// (so a score past 32767 stays 32767).

#include <cstdint>

namespace vyndar {

constexpr int16_t ToInt16(int value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

}  // namespace vyndar
