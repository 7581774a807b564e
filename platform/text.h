#pragma once
// Text helpers that every part of the programs shares. Case changes touch
// only A-Z and a-z: every other byte, code page 437 letters included, stays
// as it is. Blanks are spaces and tabs.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// The text without its leading and trailing blanks.
std::string StripBlanks(std::string_view text);
bool EndsWith(std::string_view text, std::string_view end);

// The number a text begins with, as BASIC's VAL reads it: leading blanks,
// an optional sign, digits, and with LeadingValue a fraction after a point;
// a text that does not begin with a number gives 0.
// LeadingValue("12.5ab") is 12.5.
double LeadingValue(std::string_view text);
// The whole number only, the point ends it: LeadingNumber("12.5ab") is 12.
// Values beyond the 32-bit range stop at its ends.
int32_t LeadingNumber(std::string_view text);

// A number with its sign position: a blank before 0 and above, a minus sign
// before a negative number (" 15", "-3").
std::string WithSignPosition(int64_t number);

}  // namespace vyndar
