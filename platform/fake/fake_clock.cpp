/*
 * Keeps a date, the milliseconds since its midnight and a separate monotonic count, and moves them
 * on by the time waited without any real delay.
 */
#include "platform/fake/fake_clock.h"

namespace vyndar {

namespace {
constexpr int64_t MS_PER_DAY = 24LL * 3600 * 1000;

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

void NextDay(LocalTime& date) {
  if (++date.day > DaysInMonth(date.year, date.month)) {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
}
}  // namespace

void FakeClock::Set(LocalTime time) {
  date_ = time;
  // From here on the time of day lives in msOfDay_ alone; Now works out hour, minute and second
  // from it, not from date_.
  msOfDay_ = (int64_t{time.hour} * 3600 + time.minute * 60 + time.second) * 1000;
}

void FakeClock::AdvanceMilliseconds(int64_t ms) {
  monotonicMs_ += ms;
  msOfDay_ += ms;
  // One wait may pass several midnights. From 23:59:59, 2 seconds more give 86401000, which
  // becomes 1000 on the next day.
  while (msOfDay_ >= MS_PER_DAY) {
    msOfDay_ -= MS_PER_DAY;
    NextDay(date_);
  }
}

LocalTime FakeClock::Now() {
  LocalTime now = date_;
  const int64_t seconds = msOfDay_ / 1000;
  now.hour = static_cast<int>(seconds / 3600);
  now.minute = static_cast<int>(seconds / 60 % 60);
  now.second = static_cast<int>(seconds % 60);
  return now;
}

bool FakeClock::WaitForInput(std::span<const int>, int milliseconds) {
  ++waits;
  // Input ends the wait before waitedMs and the time are moved on.
  if (onWait && onWait()) return true;
  if (milliseconds > 0) {
    waitedMs += milliseconds;
    AdvanceMilliseconds(milliseconds);
  }
  return false;
}

}  // namespace vyndar
