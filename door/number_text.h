#pragma once
// Numbers written as the door's texts and files show them.

#include <cstdint>
#include <string>

namespace vyndar {

// A number with its sign position: a blank before 0 and above, a minus sign
// before a negative number (" 15", "-3").
std::string WithSignPosition(int64_t number);

}  // namespace vyndar
