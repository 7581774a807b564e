#pragma once
// The time of day and the date as the door's screens and files write them.

#include <string>

#include "platform/clock.h"

namespace vyndar {

std::string TextHhMm(const LocalTime& time);    // "21:07"
std::string TextMmDdYy(const LocalTime& time);  // "03-21-26"

}  // namespace vyndar
