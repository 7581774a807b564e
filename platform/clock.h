#pragma once
// Time of day and waiting. The real clock blocks in poll(); the fake one
// advances its time by what the program waits, so time-outs cost nothing.
// The time of day is for what is shown and dated; spans of time (the
// caller's minutes, idle time, waits) are counted on the monotonic clock,
// which no setting of the system clock moves.

#include <cstdint>
#include <span>

namespace vyndar {

struct LocalTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  // Milliseconds since midnight, for deadlines finer than a second.
  virtual int64_t MillisecondsNow() = 0;
  // Milliseconds on a clock that only ever runs forward at the pace of
  // real time, from an arbitrary start. It is the whole system's, so a
  // reading stays valid in the program that replaces this one.
  virtual int64_t MonotonicMilliseconds() = 0;
  // Blocks until one of the descriptors (values of -1 are ignored) has
  // input or `milliseconds` have passed. Returns true when input is there.
  virtual bool WaitForInput(std::span<const int> handles, int milliseconds) = 0;
};

}  // namespace vyndar
