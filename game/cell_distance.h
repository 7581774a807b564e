#pragma once
// The distance between two cells of the sector: the straight line
// sqrt(dx^2 + dy^2), rounded to the nearest whole number. (No distance
// between whole cells lies exactly halfway, so no tie rule is needed.)

#include <cmath>

namespace vyndar {

inline int CellDistance(int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

}  // namespace vyndar
