#pragma once
// The command line of both programs: the configuration file's path as the
// first word, then any of the words of COMMAND_WORDS, found in any case.
//
// The words are looked for after the path only, so that a path such as
// /usr/local/bbs/door.cfg or /fdoors/door.cfg is not taken for one; a
// first word of "LOCAL" is the option itself.
//
// Besides, a word that begins with "-" is one of the program's own options
// (PROGRAM_OPTIONS): --help, --version and --check.
//
// The words this door adds for its hosts ("/PRINTABLE", "/UTF8",
// "/NODE=n", "/SYSOP") count only as words of their own, apart from the
// others.

#include <cstdint>
#include <span>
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
  int16_t screenChanges = 0;  // 1 "/CHANGES", -1 "/NOCHANGES", 0 neither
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

// Where a word was found, for the rows that read what follows it.
struct FoundWord {
  std::string_view options;  // all the options, upper-cased
  std::size_t at;            // where the word begins in them
  std::string_view irqVariable;
};

// One word the door understands after the configuration path: as it is
// looked for (upper case, anywhere in the options), the line --help shows
// for it, and what it sets. The rows are taken in this order, each when
// its word is there.
struct CommandWord {
  std::string_view word;
  std::string_view help;
  void (*take)(CommandLine& parsed, const FoundWord& found);
};

extern const std::span<const CommandWord> COMMAND_WORDS;

// `irqVariable` is the value of the environment variable IRQ, which
// "%IRQ%" stands for.
CommandLine ParseCommandLine(std::string_view joined, std::string_view irqVariable);

// The programs' own arguments, read as the joined command line, except
// that a first argument with a blank in it that names a file (a path the
// sysop quoted, such as "/home/bbs/my doors/node1.cfg") is the
// configuration path whole. One that names no file is read as a whole
// command line, as a host may pass one ("node1.cfg /FD").
CommandLine ParseArguments(const std::vector<std::string>& arguments, std::string_view irqVariable);

// What the program is asked to do by its options.
enum class ProgramRequest { Session, Check, Help, Version, UnknownOption };

struct ProgramOption {
  std::string_view word;       // "--help"
  std::string_view shortWord;  // "-h", or empty
  std::string_view help;
  ProgramRequest request;
};

extern const std::span<const ProgramOption> PROGRAM_OPTIONS;

struct ProgramOptions {
  ProgramRequest request = ProgramRequest::Session;
  std::string unknownWord{};             // for UnknownOption
  std::vector<std::string> arguments{};  // the others, for the session or the check
};

// --help and --version win over everything else; an unknown word that
// begins with "-" is refused; --check leaves the other words for the check.
// Options are found in any case, as the door's words are.
ProgramOptions ReadProgramOptions(std::span<const std::string> arguments);

}  // namespace vyndar
