/*
 * Builds the texts of --help and --version as strings; it prints nothing and keeps no state
 * between calls. UsageText puts the program's own usage text first, then the tables of words,
 * options and environment variables, with Row laying out each entry in two columns. The variables
 * shared by the door programs come from a table here, ahead of those a program adds through its
 * ProgramAbout.
 */
#include "door/usage.h"

#include <algorithm>

#include "door/command_line.h"

namespace vyndar {

namespace {

// The variables every door program reads.
const EnvironmentVariable DOOR_ENVIRONMENT[] = {
    {"PCBDRIVE PCBDIR PCBNODE WCNODEID",
     "what %PCBDRIVE%, %PCBDIR%, %PCBNODE% and %WCNODEID% in line 1 of CONFIG stand for"},
    {"IRQ", "the value %IRQ% stands for"},
    {"PCBDAT", "where PCBOARD.DAT is, for a PCBOARD.SYS session"},
    {"VYNDAR_LINE", "the serial device of the caller's line, in place of /dev/ttyS<port-1>"},
    {"SHELL", "the shell of the sysop's key for a shell (else /bin/sh)"},
};

constexpr std::size_t HELP_COLUMN = 20;
constexpr std::size_t LINE_WIDTH = 79;

// "  word              help", the help from HELP_COLUMN on, wrapped at
// blanks within LINE_WIDTH; a long word puts its help on the next line.
std::string Row(std::string_view word, std::string_view help) {
  std::string row;
  std::string line = "  " + std::string(word);
  // A word of 17 characters still leaves one blank before the help; from 18 on, as with the 32
  // characters of the PCBDRIVE entry, it gets a line of its own. An empty help also ends here,
  // since the loop would add nothing.
  if (line.size() + 1 > HELP_COLUMN || help.empty()) {
    row = line + "\n";
    line.clear();
  }
  while (!help.empty()) {
    line.resize(HELP_COLUMN, ' ');
    const std::size_t room = LINE_WIDTH - HELP_COLUMN;
    // The search starts at room itself, 59: a blank there is not printed, and the 59 characters
    // before it fill the line to 79.
    std::size_t cut = help.size() <= room ? help.size() : help.rfind(' ', room);
    // With no usable blank the text is cut at the width, so every pass takes at least one
    // character and the loop ends.
    if (cut == std::string_view::npos || cut == 0) cut = std::min(help.size(), room);
    row += line + std::string(help.substr(0, cut)) + "\n";
    help.remove_prefix(cut);
    while (!help.empty() && help.front() == ' ') help.remove_prefix(1);
    line.clear();
  }
  return row;
}

std::string OptionName(const ProgramOption& option) {
  if (option.shortWord.empty()) return std::string(option.word);
  return std::string(option.shortWord) + ", " + std::string(option.word);
}

}  // namespace

std::string UsageText(const ProgramAbout& about) {
  std::string text(about.usage);
  text += "\nWords after CONFIG, in any case:\n";
  for (const CommandWord& word : COMMAND_WORDS) text += Row(word.word, word.help);
  text += "\nOptions:\n";
  for (const ProgramOption& option : PROGRAM_OPTIONS) text += Row(OptionName(option), option.help);
  text += "\nEnvironment:\n";
  for (const EnvironmentVariable& variable : DOOR_ENVIRONMENT) {
    text += Row(variable.name, variable.help);
  }
  for (const EnvironmentVariable& variable : about.environment) {
    text += Row(variable.name, variable.help);
  }
  text += "\nThe manual page " + std::string(about.name) + "(6) tells more.\n";
  return text;
}

std::string VersionText(const ProgramAbout& about) {
  return std::string(about.name) + " (" + std::string(about.title) + ") " +
         std::string(about.version) + "\n";
}

}  // namespace vyndar
