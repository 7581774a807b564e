#pragma once
// Sizes of the PCBoard records and the day numbers PCBoard counts dates in.

#include <cstddef>
#include <cstdint>

namespace vyndar {

constexpr std::size_t PCBOARD_SYS_LENGTH = 128;
constexpr std::size_t USER_RECORD_LENGTH = 400;
constexpr std::size_t USERS_SYS_SHORT_LENGTH = 258;
constexpr std::size_t USERS_SYS_LONG_LENGTH = 285;
// USERS.SYS files of this version and later have the long layout.
constexpr int16_t USERS_SYS_LONG_VERSION = 1500;
constexpr std::size_t PCBOARD_DAT_LINES = 119;
constexpr std::size_t CALLER_LOG_RECORD_LENGTH = 64;

constexpr uint64_t UserRecordOffset(int16_t userRecord) {
  return static_cast<uint64_t>(userRecord - 1) * USER_RECORD_LENGTH;
}

// PCBoard's day number of a date: ((year - 1900) x 36525) \ 100 + day +
// the days of the months before; leap years get no extra day.
constexpr int DayNumber(int year, int month, int day) {
  constexpr int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int monthIndex = month >= 1 && month <= 12 ? month - 1 : 0;
  return (year - 1900) * 36525 / 100 + day + daysBefore[monthIndex];
}

// The four-digit year of a two-digit one: PCBoard dates begin in 1980, so
// 80 to 99 are 1980 to 1999 and 00 to 79 are 2000 to 2079.
constexpr int YearOfTwoDigits(int year) { return year >= 80 ? 1900 + year : 2000 + year; }

}  // namespace vyndar
