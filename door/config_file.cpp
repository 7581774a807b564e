/*
 * Reads the configuration file into a Configuration, or throws a RuntimeFailure that says what is
 * wrong with it. ReadConfiguration loads the lines, rejects a file with control bytes and then one
 * that is too short, and only after that fills the fields. Placeholders are replaced in the drop
 * file's path alone, through the `environment` function the caller passes in.
 */
#include "door/config_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "door/dropfile/text.h"
#include "door/dropfile/values.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

std::string ReplacePlaceholders(std::string text,
                                const std::function<std::string(const std::string&)>& environment) {
  // Each pass searches the text as the previous one left it, so a value that itself holds a later
  // placeholder is replaced too. The match is case-sensitive, and `environment` is asked only for
  // names that occur, without their percent signs.
  for (const char* name : {"PCBDRIVE", "PCBDIR", "PCBNODE", "WCNODEID"}) {
    const std::string placeholder = std::string("%") + name + "%";
    if (const auto at = text.find(placeholder); at != std::string::npos) {
      text.replace(at, placeholder.size(), environment(name));
    }
  }
  return text;
}

namespace {

constexpr int CONFIGURATION_LINES = 6;

// A byte that no line of a text file holds: a control byte other than the
// tab and the CR of a line end. Bytes above 127 are code page 437 letters.
bool IsBinaryByte(char byte) {
  // Where char is signed, a byte such as 0x82 is negative and would pass for a control byte below
  // 32; as an unsigned value it is 130.
  const auto value = static_cast<unsigned char>(byte);
  return (value < 32 && byte != '\t' && byte != '\r') || value == 127;
}

// Why the lines are no text: which line holds which byte; nothing when
// they are text.
std::optional<std::string> BinaryByteIn(const std::vector<std::string>& lines) {
  for (std::size_t number = 0; number < lines.size(); ++number) {
    const std::string& line = lines[number];
    const auto found = std::find_if(line.begin(), line.end(), IsBinaryByte);
    if (found == line.end()) continue;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(*found));
    return "line " + std::to_string(number + 1) + " holds the byte " + byte;
  }
  return std::nullopt;
}

}  // namespace

Configuration ReadConfiguration(const std::string& path,
                                const std::function<std::string(const std::string&)>& environment) {
  DropFileValues file;
  try {
    ReadDropFileLines(path, CONFIGURATION_LINES, LOCATION_CONFIGURATION, file);
  } catch (const RuntimeFailure& failure) {
    // Code and location stay those of the original failure; only the text gains the prefix.
    throw RuntimeFailure(failure.code(), failure.location(),
                         std::string("the configuration file: ") + failure.what());
  }
  // Comes before the count of lines, so that a binary file with few line ends is reported as no
  // text rather than as too short.
  if (const std::optional<std::string> binary = BinaryByteIn(file.lines)) {
    throw RuntimeFailure(ERR_BAD_FILE_NAME, LOCATION_CONFIGURATION,
                         "the configuration file " + path + " is not a text file (" + *binary +
                             "), so it names no drop file");
  }
  if (file.lines.size() < 4) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, LOCATION_CONFIGURATION,
                         "the configuration file " + path + " has fewer than four lines");
  }
  Configuration configuration;
  // Blanks are stripped after the replacement, so those at the ends of a variable's value go as
  // well.
  configuration.dropFilePath = StripBlanks(ReplacePlaceholders(file.Line(1), environment));
  configuration.bbsName = file.Stripped(2);
  configuration.sysopFirstName = file.Stripped(3);
  configuration.sysopLastName = file.Stripped(4);
  // An empty fifth line still sets portLine, to an empty text; only a missing line leaves it
  // without a value. The same holds for nodeLine.
  if (file.lines.size() >= 5) configuration.portLine = file.Stripped(5);
  if (file.lines.size() >= 6) configuration.nodeLine = file.Stripped(6);
  return configuration;
}

}  // namespace vyndar
