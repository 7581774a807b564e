#pragma once
// The control bytes that the terminal interpreters and the line act on.

#include <cstdint>

namespace vyndar {

constexpr uint8_t BEL = 7;
constexpr uint8_t BS = 8;
constexpr uint8_t TAB = 9;
constexpr uint8_t LF = 10;
constexpr uint8_t CR = 13;
constexpr uint8_t ESC = 27;
constexpr uint8_t DEL = 127;

}  // namespace vyndar
