#pragma once
// The session log in the game directory: a line when a program starts and
// one when it ends, and how (session_log.cpp).

namespace vyndar {

constexpr const char* SESSION_LOG_FILE = "VYNDAR.LOG";

}  // namespace vyndar
