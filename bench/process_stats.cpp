/*
 * Each reader loads one /proc file whole as text and picks its numbers out of it by position or by
 * name. Nothing is kept between calls, so a caller gets a cost by reading before and after and
 * subtracting.
 */
#include "bench/process_stats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vyndar::bench {
namespace {

std::string ProcFile(pid_t pid, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  // A process can end between the open and the read, so empty text counts as gone too.
  if (!file || text.str().empty()) {
    throw std::runtime_error("process " + std::to_string(pid) + " is gone (/proc/.../" + name +
                             ")");
  }
  return text.str();
}

// The number after "Name:" in a file of "Name: value" lines; 0 when absent.
long NamedValue(const std::string& text, const std::string& name) {
  // The newline ties the name to the start of a line, so "Pss" does not match inside "SwapPss:".
  // Callers put a newline before the text so that its first line can match as well.
  const std::size_t at = text.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  // The 2 skips the newline and the colon; stol passes over the blanks and stops at the unit.
  return std::stol(text.substr(at + name.size() + 2));
}

}  // namespace

CpuTime ReadCpuTime(pid_t pid) {
  CpuTime time;
  time.milliseconds = std::stod(ProcFile(pid, "schedstat")) / 1e6;
  // The fields after the program name, which may hold blanks itself:
  // state is the first, utime the twelfth and stime the thirteenth.
  const std::string stat = ProcFile(pid, "stat");
  // The last ')' is searched for because the program name may hold one itself.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value && values.size() < 13;) values.push_back(value);
  if (values.size() < 13) throw std::runtime_error("unreadable /proc/<pid>/stat");
  time.ticks = std::stol(values[11]) + std::stol(values[12]);
  return time;
}

MemoryUse ReadMemoryUse(pid_t pid) {
  const std::string status = "\n" + ProcFile(pid, "status");
  MemoryUse use;
  use.residentKb = NamedValue(status, "VmRSS");
  use.peakResidentKb = NamedValue(status, "VmHWM");
  use.proportionalKb = NamedValue("\n" + ProcFile(pid, "smaps_rollup"), "Pss");
  return use;
}

long ReadWriteCalls(pid_t pid) { return NamedValue("\n" + ProcFile(pid, "io"), "syscw"); }

std::string ProgramName(pid_t pid) {
  std::string name = ProcFile(pid, "comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

double MillisecondsPerTick() { return 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)); }

}  // namespace vyndar::bench
