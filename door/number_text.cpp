/*
 * Turns integers into text; to_string supplies the minus, so only others need a blank.
 */
#include "door/number_text.h"

namespace vyndar {

std::string WithSignPosition(int64_t number) {
  return (number < 0 ? "" : " ") + std::to_string(number);
}

}  // namespace vyndar
