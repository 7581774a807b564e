/*
 * Turns a program's arguments into settings for a session or a request such as help.
 * ReadProgramOptions sets apart the words that begin with "-" and leaves the others for
 * ParseArguments, which either recognises a quoted path or passes the joined line to
 * ParseCommandLine. Both parsers separate the configuration path from the upper-cased options and
 * end in ReadOptions, which runs the function of each table row whose word occurs there. Those
 * functions all write to the same CommandLine, so where two set the same field, the later row
 * wins.
 */
#include "door/command_line.h"

#include "platform/fixed_width.h"
#include "platform/text.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace vyndar {

namespace {

void TakeLocal(CommandLine& parsed, const FoundWord&) { parsed.local = true; }

void TakeFossil(CommandLine& parsed, const FoundWord&) { parsed.fossilMode = 1; }

// Text that does not begin with a digit, empty text included, gives 0 without reaching
// LeadingValue: "12" gives 12, "FD" gives 0.
int16_t NumberStartingWith(std::string_view digits) {
  const bool startsWithDigit = !digits.empty() && digits[0] >= '0' && digits[0] <= '9';
  return startsWithDigit ? RoundToInt16(LeadingValue(digits)) : 0;
}

// The two characters after the first "/" ("/FD" gives 0).
void TakeIrqAfterSlash(CommandLine& parsed, const FoundWord& found) {
  // This row's word is "/" itself, so found.at is the first slash of the options: "/5 /FD" gives
  // 5, "/FD /5" gives 0. A slash at the very end is no problem, since substr accepts a start equal
  // to the length and returns nothing.
  parsed.irqNumber = NumberStartingWith(found.options.substr(found.at + 1, 2));
}

// With "*" and no "/", the first two characters of the options.
void TakeIrqFromStar(CommandLine& parsed, const FoundWord& found) {
  // With a slash present, the number TakeIrqAfterSlash has already stored stays. Without one, "12
  // *" gives 12, and "*" in front gives 0.
  if (found.options.find('/') == std::string_view::npos) {
    parsed.irqNumber = NumberStartingWith(found.options.substr(0, 2));
  }
}

// Only together with "/" or "*".
void TakeIrqVariable(CommandLine& parsed, const FoundWord& found) {
  // Its row comes after those of "/" and "*", so the variable replaces their number: "/5 %IRQ%"
  // with IRQ set to 7 ends as 7.
  if (found.options.find_first_of("/*") != std::string_view::npos) {
    parsed.irqNumber = RoundToInt16(LeadingValue(found.irqVariable));
  }
}

// Whether `word` is one of the blank-separated words of the options.
bool HasWordOfItsOwn(std::string_view options, std::string_view word) {
  // ReadOptions matches a word even inside a longer one, so "/UTF8X" gets as far as TakeUtf8; this
  // comparison of whole words turns it away.
  std::istringstream words{std::string(options)};
  for (std::string each; words >> each;) {
    if (each == word) return true;
  }
  return false;
}

void TakePrintable(CommandLine& parsed, const FoundWord& found) {
  if (HasWordOfItsOwn(found.options, "/PRINTABLE")) parsed.charset = CallerCharset::Printable;
}

// Given together with "/PRINTABLE", this one decides the charset, because its row comes later.
void TakeUtf8(CommandLine& parsed, const FoundWord& found) {
  if (HasWordOfItsOwn(found.options, "/UTF8")) parsed.charset = CallerCharset::Utf8;
}

void TakeSysop(CommandLine& parsed, const FoundWord& found) {
  if (HasWordOfItsOwn(found.options, "/SYSOP")) parsed.sysopAtConsole = true;
}

constexpr std::string_view NODE_WORD = "/NODE=";
constexpr int MOST_NODES = 9999;

// The last word "/NODE=<number>" of the options.
void TakeNode(CommandLine& parsed, const FoundWord& found) {
  // Goes through the words itself instead of using found.at, which may point into the middle of
  // another word and marks only the first occurrence.
  std::istringstream words{std::string(found.options)};
  for (std::string word; words >> word;) {
    if (!word.starts_with(NODE_WORD)) continue;
    const std::string_view digits = std::string_view(word).substr(NODE_WORD.size());
    int node = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), node);
    // from_chars stops at the first character that is no digit, so "3X" parses as 3 but does not
    // end at the end of the word and is refused. Nothing after the "=" and a number too large for
    // int are refused through the error code.
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    // The range is checked while the number is still an int, so the cast to int16_t cannot change
    // it. A good word also clears the complaint about an earlier bad one.
    if (whole && node >= 1 && node <= MOST_NODES) {
      parsed.nodeNumber = static_cast<int16_t>(node);
      parsed.badNodeWord.clear();
    } else {
      // An earlier good number is kept: "/NODE=3 /NODE=0" leaves nodeNumber at 3 with badNodeWord
      // set to "/NODE=0".
      parsed.badNodeWord = word;
    }
  }
}

// Both words are named once for the table and the whole-word check, so the two cannot drift apart.
// "/CHANGES" does not occur inside "/NOCHANGES", as the slash is followed by other letters.
constexpr std::string_view SEND_CHANGES = "/CHANGES";
constexpr std::string_view SEND_ALL = "/NOCHANGES";

void TakeSendChanges(CommandLine& parsed, const FoundWord& found) {
  if (HasWordOfItsOwn(found.options, SEND_CHANGES)) parsed.screenChanges = 1;
}

void TakeSendAll(CommandLine& parsed, const FoundWord& found) {
  if (HasWordOfItsOwn(found.options, SEND_ALL)) parsed.screenChanges = -1;
}

// The order of the rows is the order in which they take effect: "%IRQ%" must follow "/" and "*",
// and "/NOCHANGES" overrides "/CHANGES". Words must be in upper case, as the options are when
// searched. Any word with a slash also sets off the "/" row, which reads the two characters after
// the first slash, so a new word with a digit there could set the IRQ.
const CommandWord COMMAND_WORD_ROWS[] = {
    {"LOCAL", "the sysop alone on this terminal: no configuration, drop file or caller", TakeLocal},
    {"/FD", "the caller is on standard input and output, as telnet and SSH hosts hand it over",
     TakeFossil},
    {"/", "and two digits (/5, /12): the IRQ of the serial port; 0 keeps the port's own",
     TakeIrqAfterSlash},
    {"*", "the IRQ setting applies even without a \"/\"", TakeIrqFromStar},
    {"%IRQ%", "with \"/\" or \"*\": the IRQ is the value of the environment variable IRQ",
     TakeIrqVariable},
    {SEND_CHANGES, "send the caller only what changes on his screen, at any connect rate",
     TakeSendChanges},
    {SEND_ALL, "always send the caller the door's whole output, even below 19,200 bit/s",
     TakeSendAll},
    {"/PRINTABLE",
     "the glyphs code page 437 keeps among the control codes (ship, enemy, shield, arrows) go "
     "to the caller as printable look-alikes, for hosts that convert code page 437",
     TakePrintable},
    {"/UTF8", "everything goes to the caller in UTF-8, for UTF-8 terminals no host converts for",
     TakeUtf8},
    {"/NODE=",
     "and a number (/NODE=3): the node, for drop files that name none (DORINFO1.DEF, "
     "CALLINFO.BBS without its node line)",
     TakeNode},
    {"/SYSOP",
     "a caller the drop file calls local (COM0) is the sysop: the shell key F5 and the time and "
     "level keys work for him",
     TakeSysop},
};

// An empty short word means there is none; ReadProgramOptions skips it when comparing.
const ProgramOption PROGRAM_OPTION_ROWS[] = {
    {"--check", "",
     "read the configuration and the drop file as a session would, say what was found, and "
     "start nothing (exit status 0 when a session would start)",
     ProgramRequest::Check},
    {"--help", "-h", "show this help", ProgramRequest::Help},
    {"--version", "", "show the program's name and version", ProgramRequest::Version},
};

// Each word of the table that is in parsed.options.
void ReadOptions(CommandLine& parsed, std::string_view irqVariable) {
  // Each row runs at most once, with the position of its word's first occurrence. FoundWord holds
  // a view of parsed.options, so a row's function must not change that string.
  for (const CommandWord& word : COMMAND_WORDS) {
    const std::size_t at = parsed.options.find(word.word);
    if (at != std::string::npos) word.take(parsed, {parsed.options, at, irqVariable});
  }
}

}  // namespace

// The extern declarations in the header give these constants external linkage and let ReadOptions
// use them above their definition.
const std::span<const CommandWord> COMMAND_WORDS(COMMAND_WORD_ROWS);
const std::span<const ProgramOption> PROGRAM_OPTIONS(PROGRAM_OPTION_ROWS);

CommandLine ParseCommandLine(std::string_view joined, std::string_view irqVariable) {
  CommandLine parsed;
  const std::string line = StripBlanks(joined);
  const std::size_t blank = line.find(' ');
  const std::string firstWord = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : StripBlanks(line.substr(blank));

  // Here the whole line becomes the options, first word included, so that the LOCAL row finds it;
  // configPath stays empty. Otherwise "/bbs/door.cfg /fd" gives that path with its case kept and
  // the options "/FD".
  if (UpperCase(firstWord) == "LOCAL") {
    parsed.options = UpperCase(line);
  } else {
    parsed.configPath = firstWord;
    parsed.options = UpperCase(rest);
  }
  ReadOptions(parsed, irqVariable);
  return parsed;
}

CommandLine ParseArguments(const std::vector<std::string>& arguments,
                           std::string_view irqVariable) {
  std::string joined;
  for (const std::string& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  const std::string first = arguments.empty() ? "" : arguments.front();
  std::error_code error;
  // The blank is tested first, so an ordinary path never touches the file system here. The
  // overload with an error code does not throw; a failed lookup counts as no such file.
  if (first.find(' ') == std::string::npos || !std::filesystem::exists(first, error)) {
    return ParseCommandLine(joined, irqVariable);
  }
  // A path the sysop quoted because of the blank in it.
  CommandLine parsed;
  parsed.configPath = first;
  // The joined text begins with the first argument, so cutting off its length leaves exactly the
  // other arguments.
  parsed.options = UpperCase(StripBlanks(std::string_view(joined).substr(first.size())));
  ReadOptions(parsed, irqVariable);
  return parsed;
}

ProgramOptions ReadProgramOptions(std::span<const std::string> arguments) {
  ProgramOptions result;
  const auto optionFor = [](const std::string& argument) -> const ProgramOption* {
    const std::string upper = UpperCase(argument);
    for (const ProgramOption& option : PROGRAM_OPTIONS) {
      if (upper == UpperCase(option.word) ||
          (!option.shortWord.empty() && upper == UpperCase(option.shortWord))) {
        return &option;
      }
    }
    return nullptr;
  };
  bool check = false;
  for (const std::string& argument : arguments) {
    // An empty argument and a lone "-" are passed on as ordinary words.
    if (argument.size() < 2 || argument[0] != '-') {
      result.arguments.push_back(argument);
      continue;
    }
    const ProgramOption* option = optionFor(argument);
    if (option == nullptr) {
      // Only the first unknown word is kept, and reading goes on, since a later --help still takes
      // precedence.
      if (result.unknownWord.empty()) result.unknownWord = argument;
      continue;
    }
    // Remembered apart from the request, so that --check neither blocks a later --version nor
    // hides an unknown word.
    if (option->request == ProgramRequest::Check) {
      check = true;
    } else if (result.request == ProgramRequest::Session ||
               option->request == ProgramRequest::Help) {
      result.request = option->request;
    }
  }
  // From here the order sets the precedence: help or version, then an unknown word, then the
  // check. "--check --foo" ends as UnknownOption, "--foo --version" as Version with unknownWord
  // still filled in.
  if (result.request != ProgramRequest::Session) return result;
  if (!result.unknownWord.empty()) {
    result.request = ProgramRequest::UnknownOption;
  } else if (check) {
    result.request = ProgramRequest::Check;
  }
  return result;
}

}  // namespace vyndar
