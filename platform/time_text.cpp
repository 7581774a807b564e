/*
 * Formats clock and date fields as zero-padded text, two digits each.
 */
#include "platform/time_text.h"

#include <cstdio>

namespace vyndar {

std::string TextHhMm(const LocalTime& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 100, time.minute % 100);
  return text;
}

std::string TextMmDdYy(const LocalTime& time) {
  char text[12];
  // The remainder keeps the last two digits: a year of 2026 prints as 26.
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", time.month % 100, time.day % 100,
                time.year % 100);
  return text;
}

}  // namespace vyndar
