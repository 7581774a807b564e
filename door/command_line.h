#pragma once
// The command line of both programs: the configuration file's path as the
// first word, then any of the options "LOCAL", "/" with a two-digit IRQ,
// "*", "%IRQ%" and "/FD", found in any case, and the words of OPTION_WORDS.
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
  int16_t screenChanges = 0;  // 1 "/CHANGES", -1 "/NOCHANGES", 0 neither
};

// A word a sysop may put after the configuration path, whole and in any
// case, with what it does in one line.
struct OptionWord {
  std::string_view word;
  std::string_view description;
};

inline constexpr std::string_view WORD_SEND_CHANGES = "/CHANGES";
inline constexpr std::string_view WORD_SEND_ALL = "/NOCHANGES";

inline constexpr OptionWord OPTION_WORDS[] = {
    {WORD_SEND_CHANGES, "send the caller only what changes on his screen, at any connect rate"},
    {WORD_SEND_ALL, "always send the caller the door's whole output, even below 19,200 bit/s"},
};

// `irqVariable` is the value of the environment variable IRQ, which
// "%IRQ%" stands for.
CommandLine ParseCommandLine(std::string_view joined, std::string_view irqVariable);

}  // namespace vyndar
