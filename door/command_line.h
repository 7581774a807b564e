#pragma once
// The command line of both programs: the configuration file's path as the
// first word, then any of the options "LOCAL", "/" with a two-digit IRQ,
// "*", "%IRQ%" and "/FD", found in any case.
//
// The options are looked for after the path only, so that a path such as
// /usr/local/bbs/door.cfg or /fdoors/door.cfg is not taken for one; a
// first word of "LOCAL" is the option itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

struct CommandLine {
  std::string configPath;  // as written
  std::string options;     // the options, upper-cased
  bool local = false;
  int16_t irqNumber = 0;
  int16_t fossilMode = 0;
};

// `irqVariable` is the value of the environment variable IRQ, which
// "%IRQ%" stands for.
CommandLine ParseCommandLine(std::string_view joined, std::string_view irqVariable);

}  // namespace vyndar
