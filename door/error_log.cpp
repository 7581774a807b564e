/*
 * Builds the whole line in memory, then appends it in one write; the log is opened and closed
 * again on each call.
 */
#include "door/error_log.h"

#include <cstdio>
#include <fstream>

namespace vyndar {

void AppendToErrorLog(const std::string& head, const LocalTime& now, const std::string& text) {
  // A usual stamp takes 26 characters; six numbers of 11 characters each would still fit.
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, " ON %02d-%02d-%04d AT %02d:%02d:%02d", now.month, now.day,
                now.year, now.hour, now.minute, now.second);
  const std::string line = head + stamp + (text.empty() ? "" : " - " + text) + "\r\n";
  std::ofstream log(ERROR_LOG, std::ios::binary | std::ios::app);
  log.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace vyndar
