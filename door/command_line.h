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
#include <vector>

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

// The programs' own arguments, read as the joined command line, except
// that a first argument with a blank in it that names a file (a path the
// sysop quoted, such as "/home/bbs/my doors/node1.cfg") is the
// configuration path whole. One that names no file is read as a whole
// command line, as a host may pass one ("node1.cfg /FD").
CommandLine ParseArguments(const std::vector<std::string>& arguments,
                           std::string_view irqVariable);

}  // namespace vyndar
