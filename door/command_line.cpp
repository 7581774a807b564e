#include "door/command_line.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "door/dropfile_text.h"

namespace vyndar {

namespace {

constexpr std::string_view NODE_WORD = "/NODE=";
constexpr int MOST_NODES = 9999;

// The words of this door's hosts, each a whole word of the options.
void TakeHostWords(CommandLine& parsed) {
  std::istringstream words(parsed.options);
  for (std::string word; words >> word;) {
    if (word == "/PRINTABLE") {
      parsed.charset = CallerCharset::Printable;
    } else if (word == "/UTF8") {
      parsed.charset = CallerCharset::Utf8;
    } else if (word == "/SYSOP") {
      parsed.sysopAtConsole = true;
    } else if (word.starts_with(NODE_WORD)) {
      const std::string_view digits = std::string_view(word).substr(NODE_WORD.size());
      int node = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), node);
      const bool whole = error == std::errc() && end == digits.data() + digits.size();
      if (whole && node >= 1 && node <= MOST_NODES) {
        parsed.nodeNumber = static_cast<int16_t>(node);
        parsed.badNodeWord.clear();
      } else {
        parsed.badNodeWord = word;
      }
    }
  }
}

// The flags and the IRQ from parsed.options.
void ReadOptions(CommandLine& parsed, std::string_view irqVariable) {
  const std::string& options = parsed.options;
  parsed.local = options.find("LOCAL") != std::string::npos;
  parsed.fossilMode = options.find("/FD") != std::string::npos ? 1 : 0;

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
  TakeHostWords(parsed);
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
  ReadOptions(parsed, irqVariable);
  return parsed;
}

CommandLine ParseArguments(const std::vector<std::string>& arguments,
                           std::string_view irqVariable) {
  std::string joined;
  for (const std::string& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  const std::string first = arguments.empty() ? "" : arguments.front();
  std::error_code error;
  if (first.find(' ') == std::string::npos || !std::filesystem::exists(first, error)) {
    return ParseCommandLine(joined, irqVariable);
  }
  // A path the sysop quoted because of the blank in it.
  CommandLine parsed;
  parsed.configPath = first;
  parsed.options = UpperCase(StripBlanks(std::string_view(joined).substr(first.size())));
  ReadOptions(parsed, irqVariable);
  return parsed;
}

}  // namespace vyndar
