#pragma once
// The command line of both programs: the configuration file's path as the
// first word, then any of the options "LOCAL", "/" with a two-digit IRQ,
// "*", "%IRQ%" and "/FD", found in any case.
//
// The options are looked for after the path only, so that a path such as
// /usr/local/bbs/door.cfg or /fdoors/door.cfg is not taken for one; a
// first word of "LOCAL" is the option itself.
//
// The words this door adds for its hosts ("/PRINTABLE", "/UTF8",
// "/NODE=n", "/SYSOP") count only as whole words, in any case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line.h"

namespace vyndar {

struct CommandLine {
  std::string configPath;  // as written
  std::string options;     // the options, upper-cased
  bool local = false;
  int16_t irqNumber = 0;
  int16_t fossilMode = 0;
  // How the caller's terminal takes the door's glyphs.
  CallerCharset charset = CallerCharset::Cp437;
  // The node for a drop file that names none; 0 when not given.
  int16_t nodeNumber = 0;
  // "/NODE=" with something other than a node number after it, as written.
  std::string badNodeWord;
  // Whoever is at the door's own terminal in a session the drop file
  // calls local is the sysop.
  bool sysopAtConsole = false;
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

// Each word of the command line with what it does, for the programs' help.
struct CommandLineWord {
  std::string_view word;
  std::string_view meaning;
};

inline constexpr CommandLineWord COMMAND_LINE_WORDS[] = {
    {"LOCAL", "the sysop plays alone on this terminal: no configuration or drop file, no line"},
    {"/FD", "the caller is on standard input and output, as the host hands them over"},
    {"/nn", "the IRQ of the serial port (kept for old command lines; no meaning on Linux)"},
    {"*", "with %IRQ%: the IRQ applies (kept for old command lines)"},
    {"%IRQ%", "the IRQ is the environment variable IRQ (kept for old command lines)"},
    {"/PRINTABLE",
     "the glyphs code page 437 keeps among the control codes go out as printable look-alikes"},
    {"/UTF8", "everything goes to the caller in UTF-8, for terminals no host converts for"},
    {"/NODE=n", "the node number, for drop files that name none (DORINFOx.DEF, CALLINFO.BBS)"},
    {"/SYSOP", "a caller the drop file calls local (COM0) is the sysop: F5 shell, time, level"},
};

}  // namespace vyndar
