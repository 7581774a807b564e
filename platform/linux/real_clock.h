#pragma once
// The wall clock in local time, and waiting in poll(). A signal (SIGHUP,
// SIGTERM) ends a wait early, so that the door sees the carrier loss.

#include "platform/clock.h"

namespace vyndar {

class RealClock : public Clock {
 public:
  LocalTime Now() override;
  int64_t MillisecondsNow() override;
  int64_t MonotonicMilliseconds() override;  // CLOCK_MONOTONIC
  bool WaitForInput(std::span<const int> handles, int milliseconds) override;
};

}  // namespace vyndar
