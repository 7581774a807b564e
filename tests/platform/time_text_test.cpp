// The time of day and the date as the door writes them: two digits each,
// the year without its century.

#include "platform/time_text.h"

#include <gtest/gtest.h>

namespace vyndar {
namespace {

TEST(TimeText, TwoDigitsForEachPart) {
  const LocalTime morning{.year = 2007, .month = 3, .day = 9, .hour = 7, .minute = 5};
  EXPECT_EQ(TextHhMm(morning), "07:05");
  EXPECT_EQ(TextMmDdYy(morning), "03-09-07");
  const LocalTime evening{.year = 2026, .month = 12, .day = 31, .hour = 23, .minute = 59};
  EXPECT_EQ(TextHhMm(evening), "23:59");
  EXPECT_EQ(TextMmDdYy(evening), "12-31-26");
}

}  // namespace
}  // namespace vyndar
