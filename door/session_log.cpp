// The session log VYNDAR.LOG beside the error log: a line when a program
// starts (the program, the node, the drop file, the line, the caller) and
// one when the session ends, and how, so that a sysop whose callers
// "bounce" can see why. Nodes share the file: each line is appended with one write.
// The password is never written here.

#include <cstdio>
#include <fstream>

#include "door/door.h"
#include "door/dropfile/readers.h"
#include "door/printable_text.h"
#include "door/session_log.h"

namespace vyndar {

void Door::LogSessionStart() {
  std::string dropFile = DropFileKindName(session.dropFileKind);
  if (!session.dropFilePath.empty()) dropFile += " " + session.dropFilePath;
  // A program started in the other's place goes on with its visit, which
  // ends with one end line, whichever program ends it.
  AppendSessionLog("start: " + dropFile + ", line " + session.callerLineName + ", caller " +
                   session.callerName + (visitGoesOn_ ? ", the visit goes on" : ""));
}

void Door::LogSessionEnd(std::string_view how) { AppendSessionLog("end: " + std::string(how)); }

// A log that cannot be written loses its line; the session goes on as it
// would have.
void Door::AppendSessionLog(const std::string& event) {
  const LocalTime now = clock_.Now();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  const std::string line = stamp +
                           PrintableText(session.programName + " node " +
                                         std::to_string(session.nodeNumber) + " " + event) +
                           "\n";
  std::ofstream log(SESSION_LOG_FILE, std::ios::binary | std::ios::app);
  log.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace vyndar
