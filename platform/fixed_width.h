#pragma once
// Numbers stored into 16- and 32-bit fields. A value past the field's range
// stops at the nearer end instead of wrapping (so a score past 32767 stays
// 32767). A computed whole number is only held within the range; a number
// read with a fraction is first rounded to the nearest whole number, half
// to even, and not-a-number stores as 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vyndar {

constexpr int16_t SaturateToInt16(int value) {
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(value);
}

namespace fixed_width_detail {

template <typename Field>
Field RoundInto(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= std::numeric_limits<Field>::min()) return std::numeric_limits<Field>::min();
  if (rounded >= std::numeric_limits<Field>::max()) return std::numeric_limits<Field>::max();
  return static_cast<Field>(rounded);
}

}  // namespace fixed_width_detail

inline int16_t RoundToInt16(double value) { return fixed_width_detail::RoundInto<int16_t>(value); }
inline int32_t RoundToInt32(double value) { return fixed_width_detail::RoundInto<int32_t>(value); }

}  // namespace vyndar
