/*
 * Turns a trace into counts in one pass over its lines. Each line is split into name, arguments
 * and result, then either adds to the current run of writes or, as a wait or a program start, ends
 * that run. Lines that do not parse are skipped.
 */
#include "bench/write_trace.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace vyndar::bench {
namespace {

// "1234 write(1, ""..., 80)     = 80": the call's name and its arguments,
// with the process id and the result taken off.
struct TracedCall {
  std::string name;
  std::string arguments;
  long result = -1;
};

// The line "1234 write(1, ""..., 80) = 80" gives the name "write", the arguments from "1" to "80"
// and the result 80. The call is only partly filled when this returns false.
bool ParseLine(const std::string& line, TracedCall& call) {
  const std::size_t open = line.find('(');
  const std::size_t nameStart = line.find_first_not_of(' ', line.find(' '));
  if (open == std::string::npos || nameStart == std::string::npos || nameStart > open) return false;
  call.name = line.substr(nameStart, open - nameStart);
  const std::size_t equals = line.rfind(" = ");
  if (equals == std::string::npos) return false;  // unfinished, or no result
  // Searched backwards from the equals sign, because an error result can have parentheses of its
  // own after it.
  const std::size_t close = line.rfind(')', equals);
  if (close == std::string::npos || close < open) return false;
  call.arguments = line.substr(open + 1, close - open - 1);
  try {
    call.result = std::stol(line.substr(equals + 3));
  } catch (const std::exception&) {
    call.result = -1;  // "?" and the like
  }
  return true;
}

// The last argument, where poll and epoll_wait keep their timeout.
std::string LastArgument(const std::string& arguments) {
  const std::size_t comma = arguments.rfind(", ");
  return comma == std::string::npos ? arguments : arguments.substr(comma + 2);
}

bool IsWait(const TracedCall& call) {
  if (call.name == "poll" || call.name == "epoll_wait" || call.name == "epoll_pwait") {
    // A poll with a timeout of 5000 or -1 is a wait; one with 0 only looks and returns.
    return LastArgument(call.arguments) != "0";
  }
  if (call.name == "ppoll" || call.name == "pselect6" || call.name == "select") {
    // A zero time-out is the only one that does not wait.
    return call.arguments.find("tv_sec=0, tv_nsec=0}") == std::string::npos &&
           call.arguments.find("tv_sec=0, tv_usec=0}") == std::string::npos;
  }
  return call.name == "nanosleep" || call.name == "clock_nanosleep";
}

}  // namespace

WriteTrace ReadWriteTrace(const std::string& path, int lineFd) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("no trace at " + path);
  WriteTrace trace;
  long writesSinceWait = 0;
  // The comma keeps descriptor 1 from matching 10 or 12.
  const std::string lineArgument = std::to_string(lineFd) + ",";
  for (std::string line; std::getline(file, line);) {
    TracedCall call;
    if (!ParseLine(line, call)) continue;
    if (call.name == "write" || call.name == "writev") {
      if (call.arguments.starts_with(lineArgument)) {
        ++trace.lineWrites;
        ++writesSinceWait;
        // A failed write still counts as a write but adds no bytes, as its result is -1.
        trace.lineBytes += std::max(0L, call.result);
      } else {
        ++trace.otherWrites;
      }
      // The maximum is updated at each write, so a run that reaches the end of the trace needs no
      // closing step.
      trace.mostWritesBetweenWaits = std::max(trace.mostWritesBetweenWaits, writesSinceWait);
    } else if (call.name == "execve" || IsWait(call)) {
      // A program start ends the run but is left out of the number of waits.
      if (call.name != "execve") ++trace.waits;
      writesSinceWait = 0;
    }
  }
  return trace;
}

}  // namespace vyndar::bench
