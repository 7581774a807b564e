#include "door/command_line.h"

#include <sstream>

#include "door/dropfile_text.h"

namespace vyndar {

namespace {

// Whether the upper-cased options hold the word, whole.
bool HasWord(const std::string& options, std::string_view word) {
  std::istringstream words(options);
  for (std::string each; words >> each;) {
    if (each == word) return true;
  }
  return false;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view joined, std::string_view irqVariable) {
  CommandLine parsed;
  const std::string line = StripBlanks(joined);
  const std::size_t blank = line.find(' ');
  const std::string firstWord = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : StripBlanks(line.substr(blank));

  if (UpperCase(firstWord) == "LOCAL") {
    parsed.options = UpperCase(line);
  } else {
    parsed.configPath = firstWord;
    parsed.options = UpperCase(rest);
  }
  const std::string& options = parsed.options;
  parsed.local = options.find("LOCAL") != std::string::npos;
  parsed.fossilMode = options.find("/FD") != std::string::npos ? 1 : 0;
  if (HasWord(options, WORD_SEND_CHANGES)) parsed.screenChanges = 1;
  if (HasWord(options, WORD_SEND_ALL)) parsed.screenChanges = -1;

  const std::size_t slash = options.find('/');
  const bool star = options.find('*') != std::string::npos;
  if (slash != std::string::npos || star) {
    // The two characters after the first "/"; with "*" alone the first two
    // of the options.
    const std::size_t from = slash != std::string::npos ? slash + 1 : 0;
    const std::string digits = options.substr(std::min(from, options.size()), 2);
    const bool startsWithDigit = !digits.empty() && digits[0] >= '0' && digits[0] <= '9';
    parsed.irqNumber = startsWithDigit ? ToInt16(NumberOf(digits)) : 0;
    if (options.find("%IRQ%") != std::string::npos) parsed.irqNumber = ToInt16(NumberOf(irqVariable));
  }
  return parsed;
}

}  // namespace vyndar
