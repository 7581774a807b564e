#pragma once
// A clock for tests: it stands still until the program waits, and every
// wait moves it forward by the time waited, so a 180-second time-out takes
// no real time. Set changes only the time of day, as a sysop or NTP setting
// the system clock does; the monotonic clock (from 0) moves only as time
// passes, with the waits and Advance.

#include <functional>

#include "platform/clock.h"

namespace vyndar {

class FakeClock : public Clock {
 public:
  FakeClock() = default;
  explicit FakeClock(LocalTime start) { Set(start); }

  void Set(LocalTime time);
  void AdvanceMilliseconds(int64_t ms);
  void AdvanceSeconds(int seconds) { AdvanceMilliseconds(int64_t{seconds} * 1000); }
  // The total time waited through WaitForInput, in milliseconds.
  int64_t waitedMs = 0;
  int waits = 0;
  // Runs at every wait; when it returns true, input has arrived and the
  // wait ends at once (FakeLine::DeliverNextAnswer, for a typing caller).
  std::function<bool()> onWait;

  LocalTime Now() override;
  int64_t MillisecondsNow() override { return msOfDay_; }
  int64_t MonotonicMilliseconds() override { return monotonicMs_; }
  bool WaitForInput(std::span<const int> handles, int milliseconds) override;

 private:
  LocalTime date_{2026, 12, 22, 12, 0, 0};
  int64_t msOfDay_ = 12 * 3600 * 1000;
  int64_t monotonicMs_ = 0;
};

}  // namespace vyndar
