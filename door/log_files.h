#pragma once
// The door's two logs in the game directory.

namespace vyndar {

// Failures, one line each, in the old form the error trap writes.
constexpr const char* ERROR_LOG_FILE = "VOZIZO.ERR";
// The start and end of every run of a program (session_log.cpp).
constexpr const char* SESSION_LOG_FILE = "VYNDAR.LOG";

}  // namespace vyndar
