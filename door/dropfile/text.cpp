#include "door/dropfile/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "door/ascii_case.h"
#include "platform/outcome.h"
#include "platform/regular_file.h"

namespace vyndar {

namespace {

// Drop files are a few hundred bytes; a larger file is not one, and only
// its beginning is looked at.
constexpr std::size_t MAX_DROP_FILE_BYTES = 1 << 20;

constexpr char CTRL_Z = '\x1a';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

void ReadDropFileLines(const std::string& path, int maxLines, int location,
                       DropFileValues& into) {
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

std::string StripBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

double NumberOf(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  double sign = 1;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  double value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      value += (text[at] - '0') * scale;
      scale /= 10;
    }
  }
  return sign * value;
}

int16_t ToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (rounded >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(rounded);
}

int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

int16_t YesFlag(std::string_view text) { return text == "Y" ? -1 : 0; }

bool TakePortFromText(DoorSession& session, std::string_view portText) {
  const std::string text = StripBlanks(portText);
  // "COM1:" names its port after the third character; hosts on Linux also
  // write "COM1" and a bare "1".
  const bool bareNumber = !text.empty() && text[0] >= '0' && text[0] <= '9';
  const double port = bareNumber ? NumberOf(text)
                                 : (text.size() > 3 ? NumberOf(std::string_view(text).substr(3)) : 0);
  if (port >= 1 && port <= 15) {
    session.comPort = ToInt16(port);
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
  return ToInt16(60 * NumberOf(hours) + NumberOf(minutes));
}

std::string TextHhMm(const LocalTime& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 100, time.minute % 100);
  return text;
}

std::string TextMmDdYy(const LocalTime& time) {
  char text[12];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", time.month % 100, time.day % 100,
                time.year % 100);
  return text;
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
