#pragma once
// What a trace of strace says about a program's writes to the caller's
// line: how many, how many bytes, and how many of them came between two
// waits of the program. A wait is a poll (or select, epoll, sleep) with a
// timeout other than zero; the start of a program (execve) and the end of
// the trace also divide the writes.

#include <string>

namespace vyndar::bench {

struct WriteTrace {
  long lineWrites = 0;
  long lineBytes = 0;
  long otherWrites = 0;  // to files and other descriptors
  long waits = 0;
  long mostWritesBetweenWaits = 0;
};

// The trace strace wrote with -o; the caller's line is descriptor `lineFd`.
WriteTrace ReadWriteTrace(const std::string& path, int lineFd);

// The strace options of a trace that ReadWriteTrace reads.
inline constexpr const char* TRACED_CALLS =
    "trace=write,writev,poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,nanosleep,"
    "clock_nanosleep,execve";

}  // namespace vyndar::bench
