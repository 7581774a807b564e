/*
 * Changes case, trims blanks, tests endings and converts numbers from and to text. LeadingValue
 * and LeadingNumber share one scan that reports no errors: it stops at the first character that
 * does not fit and leaves zero when it found no digits. They differ in whether the fraction
 * counts.
 */
#include "platform/text.h"

#include <limits>

namespace vyndar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of the number a text begins with. `whole` is the value of the
// digits before the point, `value` adds those after it.
struct ScannedNumber {
  double sign = 1;
  double whole = 0;
  double value = 0;
};

ScannedNumber ScanLeadingNumber(std::string_view text) {
  ScannedNumber number;
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    if (text[at] == '-') number.sign = -1;
    ++at;
  }
  double value = 0;
  // A double holds the sum, so a long run of digits loses precision instead of overflowing an
  // integer.
  for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - '0');
  number.whole = value;
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      // "12.34" adds 3 x 0.1 and then 4 x 0.01 to 12.
      value += (text[at] - '0') * scale;
      scale /= 10;
    }
  }
  number.value = value;
  return number;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

std::string StripBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first, since the unsigned subtraction would wrap for a longer ending. An
  // empty ending matches every text.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

double LeadingValue(std::string_view text) {
  const ScannedNumber number = ScanLeadingNumber(text);
  return number.sign * number.value;
}

int32_t LeadingNumber(std::string_view text) {
  const ScannedNumber number = ScanLeadingNumber(text);
  const double whole = number.sign * number.whole;
  // The limits are tested before the cast, which is undefined for a double out of range:
  // "3000000000" gives 2147483647.
  if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(whole);
}

std::string WithSignPosition(int64_t number) {
  return (number < 0 ? "" : " ") + std::to_string(number);
}

}  // namespace vyndar
