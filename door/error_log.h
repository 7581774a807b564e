#pragma once
// The error log VOZIZO.ERR in the game directory: one line a failure, the
// head followed by " ON " MM-DD-YYYY " AT " HH:MM:SS, " - " and the
// failure's own text when there is one, and CR LF. The log is
// appended to, never replaced. When it cannot be written (a full disk, a
// read-only directory) the line is lost: there is nowhere else to report it.

#include <string>

#include "platform/clock.h"

namespace vyndar {

constexpr const char* ERROR_LOG = "VOZIZO.ERR";

void AppendToErrorLog(const std::string& head, const LocalTime& now, const std::string& text = {});

}  // namespace vyndar
