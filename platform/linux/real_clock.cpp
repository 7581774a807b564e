/*
 * Reads the system clocks and waits for input on a set of descriptors.
 */
#include "platform/linux/real_clock.h"

#include <poll.h>
#include <time.h>

#include <vector>

namespace vyndar {

LocalTime RealClock::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Counts from local midnight: 01:02:03.004 gives 3723004. It falls back to 0 at midnight and
// follows clock changes, so durations need MonotonicMilliseconds.
int64_t RealClock::MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const int64_t secondOfDay = int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + local.tm_sec;
  return secondOfDay * 1000 + now.tv_nsec / 1'000'000;
}

int64_t RealClock::MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

bool RealClock::WaitForInput(std::span<const int> handles, int milliseconds) {
  std::vector<pollfd> watched;
  for (int fd : handles) {
    if (fd >= 0) watched.push_back(pollfd{fd, POLLIN, 0});
  }
  // poll takes a negative timeout as "wait for ever", hence the 0. With no usable handle this is a
  // plain sleep.
  const int ready = poll(watched.data(), watched.size(), milliseconds < 0 ? 0 : milliseconds);
  // ready < 0 is EINTR from a signal: the door looks at the carrier next.
  return ready > 0;
}

}  // namespace vyndar
