#pragma once
// The look of the lists that callers and the BBS's bulletins are shown:
// the hall of fame and the league's top ten. Lines end in CR LF; the
// colours are ANSI's bright blue, cyan, yellow and white.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/text.h"

namespace vyndar::list_layout {

inline constexpr std::string_view LINE_END = "\r\n";

inline constexpr std::string_view BLUE = "\x1b[34;1m";
inline constexpr std::string_view CYAN = "\x1b[36;1m";
inline constexpr std::string_view YELLOW = "\x1b[33;1m";
inline constexpr std::string_view WHITE = "\x1b[37;1m";
inline constexpr char UPPER_HALF_BLOCK = '\xDF';

inline std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The text followed by blanks up to `width`; a longer text is left whole.
inline std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A number as the program prints it: its sign position, the digits and a
// trailing blank.
inline std::string PrintedNumber(int number) { return WithSignPosition(number) + ' '; }

inline std::string TitleLine() {
  return std::string(BLUE) + Blanks(20) + "V Y N D A R   D R A L H U N E";
}

// The rule of upper half blocks above and below the places.
inline std::string RuleLine() {
  return std::string(YELLOW) + Blanks(2) + std::string(75, UPPER_HALF_BLOCK);
}

inline std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// "Updated MM-DD-YYYY at HH:MM:SS"
inline std::string WrittenLine(const LocalTime& written) {
  return "Updated " + TwoDigits(written.month) + '-' + TwoDigits(written.day) + '-' +
         std::to_string(written.year) + " at " + TwoDigits(written.hour) + ':' +
         TwoDigits(written.minute) + ':' + TwoDigits(written.second);
}

}  // namespace vyndar::list_layout
