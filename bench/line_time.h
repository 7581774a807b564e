#pragma once
// How long bytes take on a caller's line: ten bits a byte (start bit,
// eight data bits, stop bit) at the rates of the modems of old.

#include <cstddef>
#include <string>

namespace vyndar::bench {

double SecondsOnTheLine(std::size_t bytes, double bitsPerSecond);
// "5.10 / 1.28 / 0.36 s at 2400 / 9600 / 33600 bit/s"
std::string LineTimes(std::size_t bytes);

}  // namespace vyndar::bench
