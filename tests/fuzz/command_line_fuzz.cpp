// The command line the BBS starts a program with; the input's first line
// is the command line, the rest the value of the environment variable IRQ.

#include "door/command_line.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input = vyndar::fuzz::Bytes(data, size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const vyndar::CommandLine parsed = vyndar::ParseCommandLine(
      input.substr(0, lineEnd), input.substr(std::min(lineEnd + 1, input.size())));
  vyndar::fuzz::Require(parsed.configPath.size() <= input.size(), "the path comes from the line");
  return 0;
}
