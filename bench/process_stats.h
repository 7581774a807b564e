#pragma once
// What the kernel keeps about a running process, read from /proc: the CPU
// time it has used, its memory and the writes it has made. Each reader
// throws std::runtime_error when the process is gone.

#include <sys/types.h>

#include <string>

namespace vyndar::bench {

struct CpuTime {
  double milliseconds = 0;  // from /proc/<pid>/schedstat, to the nanosecond
  long ticks = 0;           // user + system time from /proc/<pid>/stat, in clock ticks
};

struct MemoryUse {
  long residentKb = 0;      // VmRSS
  long peakResidentKb = 0;  // VmHWM: the peak since the program image started
  long proportionalKb = 0;  // Pss: the resident pages, each shared page divided among its users
};

CpuTime ReadCpuTime(pid_t pid);
MemoryUse ReadMemoryUse(pid_t pid);
// syscw: the write calls of every kind the process has made, to the line
// and to files.
long ReadWriteCalls(pid_t pid);
// The name of the program the process runs now (it changes at exec).
std::string ProgramName(pid_t pid);
// The length of one clock tick of /proc/<pid>/stat, in milliseconds.
double MillisecondsPerTick();

}  // namespace vyndar::bench
