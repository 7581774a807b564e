/*
 * Joins the program's arguments in order, unquoted, so a blank inside one looks like a separator.
 */
#include "platform/system.h"

namespace vyndar {

std::string JoinedCommandLine(System& system) {
  std::string joined;
  for (const std::string& argument : system.Arguments()) {
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  return joined;
}

}  // namespace vyndar
