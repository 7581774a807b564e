// GTUSER.BBS: one line of words divided by blanks. The port and the node
// come from the configuration file instead (DoorInit).

#include <algorithm>
#include <array>

#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// "a".."z" give 26 down to 1, "A".."Z" 52 down to 27, "0".."9" 62 down to
// 53, anything else 63.
int32_t SecurityOfLetter(char c) {
  if (c >= 'a' && c <= 'z') return 123 - c;
  if (c >= 'A' && c <= 'Z') return 117 - c;
  if (c >= '0' && c <= '9') return 110 - c;
  return 63;
}

// The blanks that divide the line: b1 the first, b2 to b6 each the next
// one, b7 the first at least two characters after b6, b8 and b9 the next
// ones. A blank the line lacks is taken at its end.
std::array<std::size_t, 10> Dividers(const std::string& line) {
  std::array<std::size_t, 10> at{};
  const auto next = [&](std::size_t from) {
    return std::min(from < line.size() ? line.find(' ', from) : std::string::npos, line.size());
  };
  at[1] = next(0);
  for (int i = 2; i <= 6; ++i) at[i] = next(at[i - 1] + 1);
  at[7] = next(at[6] + 2);
  for (int i = 8; i <= 9; ++i) at[i] = next(at[i - 1] + 1);
  return at;
}

std::string Word(const std::string& line, const std::array<std::size_t, 10>& at, int i) {
  const std::size_t begin = std::min(at[i], line.size());
  const std::size_t end = std::max(begin, at[i + 1]);
  return StripBlanks(std::string_view(line).substr(begin, end - begin));
}

}  // namespace

void TakeGtUser(DoorSession& session, const LocalTime& now) {
  const std::string line = session.kept.Stripped(1);
  const auto at = Dividers(line);

  session.securityLevel = SecurityOfLetter(line.empty() ? ' ' : line[0]);
  session.firstName = Word(line, at, 1);
  session.lastName = Word(line, at, 2);
  if (session.lastName == ";") session.lastName = " ";
  session.callerName = JoinName(session.firstName, session.lastName);
  if (line.find(" SY ") != std::string::npos) session.isSysop = 1;

  const std::string rate = Word(line, at, 4);
  if (const auto comma = rate.find(','); comma != std::string::npos) {
    session.lockedBaudText = StripBlanks(rate.substr(0, comma));
    session.baudText = StripBlanks(rate.substr(comma + 1));
  } else {
    session.baudText = rate;
  }
  if (rate.find("LOCAL") != std::string::npos) {
    session.baudText = "LOCAL";
    session.localOnly = 1;
  }
  if (Word(line, at, 5) == "ANSI") session.colourMode = -1;
  session.lastCallDate = Word(line, at, 6);
  const double minutesA = LeadingValue(Word(line, at, 7));
  const double minutesB = LeadingValue(Word(line, at, 8));
  session.logonTime = line.substr(line.size() > 5 ? line.size() - 5 : 0);
  session.logonMinute = MinutesOfHhMm(session.logonTime);

  // Minutes since logon, across midnight too.
  int passed = now.hour * 60 + now.minute - session.logonMinute;
  if (passed < 0) passed += 1440;
  session.minutesAllowed = RoundToInt16(std::min(minutesA, minutesB) - passed);
  session.localDisplay = -1;
}

}  // namespace vyndar
