#include "door/dropfile/text.h"

#include "platform/fixed_width.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

// Drop files are a few hundred bytes; a larger file is not one, and only
// its beginning is looked at.
constexpr std::size_t MAX_DROP_FILE_BYTES = 1 << 20;

constexpr char CTRL_Z = '\x1a';

// A FIFO or a device named as a drop file or a configuration file is
// refused with a message rather than waited on.
std::string ReadPrefix(const std::string& path, int location) {
  return ReadRegularFile(path, MAX_DROP_FILE_BYTES, {}, location).bytes;
}

}  // namespace

std::string DropFileValues::Line(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return {};
  return lines[static_cast<std::size_t>(number) - 1];
}

std::string DropFileValues::Stripped(int number) const { return StripBlanks(Line(number)); }

void ReadDropFileLines(const std::string& path, int maxLines, int location, DropFileValues& into) {
  std::string bytes = ReadPrefix(path, location);
  while (!bytes.empty() && bytes.back() == CTRL_Z) bytes.pop_back();

  into.lines.clear();
  into.lineEnds.clear();
  std::size_t start = 0;
  while (start < bytes.size() && static_cast<int>(into.lines.size()) < maxLines) {
    const std::size_t newline = bytes.find('\n', start);
    if (newline == std::string::npos) {
      into.lines.push_back(bytes.substr(start));
      into.lineEnds.emplace_back();
      break;
    }
    const bool crLf = newline > start && bytes[newline - 1] == '\r';
    const std::size_t textEnd = crLf ? newline - 1 : newline;
    into.lines.push_back(bytes.substr(start, textEnd - start));
    into.lineEnds.emplace_back(crLf ? "\r\n" : "\n");
    start = newline + 1;
  }
}

int16_t YesFlag(std::string_view text) { return text == "Y" ? -1 : 0; }

bool TakePortFromText(DoorSession& session, std::string_view portText) {
  const std::string text = StripBlanks(portText);
  // "COM1:" names its port after the third character; hosts on Linux also
  // write "COM1" and a bare "1".
  const bool bareNumber = !text.empty() && text[0] >= '0' && text[0] <= '9';
  const std::string_view afterCom = text.size() > 3 ? std::string_view(text).substr(3) : "";
  const double port = LeadingValue(bareNumber ? std::string_view(text) : afterCom);
  if (port >= 1 && port <= 15) {
    session.comPort = RoundToInt16(port);
    return true;
  }
  session.comPort = 0;
  session.localOnly = 1;
  session.baudText = "LOCAL";
  return false;
}

int16_t MinutesOfHhMm(std::string_view time) {
  const std::string_view hours = time.substr(0, 2);
  const std::string_view minutes = time.size() > 2 ? time.substr(time.size() - 2) : time;
  return RoundToInt16(60 * LeadingValue(hours) + LeadingValue(minutes));
}

std::string JoinName(const std::string& firstName, const std::string& lastName) {
  if (StripBlanks(lastName).empty()) return firstName;
  return firstName + " " + lastName;
}

void SetLogonTimeNow(DoorSession& session, const LocalTime& now) {
  session.logonTime = TextHhMm(now);
  session.logonMinute = MinutesOfHhMm(session.logonTime);
}

}  // namespace vyndar
