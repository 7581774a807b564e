/*
 * Converts byte counts to transmission times: 2400 bytes are 24000 bits, so LineTimes gives 10.00,
 * 2.50 and 0.71 s for its three rates.
 */
#include "bench/line_time.h"

#include "bench/figure_table.h"

namespace vyndar::bench {
namespace {

constexpr double BITS_PER_BYTE = 10;

}  // namespace

double SecondsOnTheLine(std::size_t bytes, double bitsPerSecond) {
  return static_cast<double>(bytes) * BITS_PER_BYTE / bitsPerSecond;
}

std::string LineTimes(std::size_t bytes) {
  return Format("%.2f / %.2f / %.2f s at 2400 / 9600 / 33600 bit/s", SecondsOnTheLine(bytes, 2400),
                SecondsOnTheLine(bytes, 9600), SecondsOnTheLine(bytes, 33600));
}

}  // namespace vyndar::bench
