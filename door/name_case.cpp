// NameCase: a caller's name in proper case, "JOHN SMITH III" as
// "John Smith III".

#include <algorithm>

#include "door/door.h"
#include "platform/text.h"

namespace vyndar {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every run of letters gets a capital first letter and small ones after
// it; any other character ends the run.
std::string ProperCase(std::string_view text) {
  std::string result(text);
  bool inWord = false;
  for (char& c : result) {
    if (!IsLetter(c)) {
      inWord = false;
      continue;
    }
    c = inWord ? LowerAscii(c) : UpperAscii(c);
    inWord = true;
  }
  return result;
}

}  // namespace

std::string Door::NameCase(std::string_view name) {
  std::string result = ProperCase(name);
  // A generation numeral after a first and a last name is written in
  // capitals; with a single blank the last word is taken as a surname.
  const bool numeral =
      result.ends_with(" Ii") || result.ends_with(" Iii") || result.ends_with(" Iv");
  if (numeral && std::count(result.begin(), result.end(), ' ') >= 2) {
    for (std::size_t i = result.rfind(' ') + 1; i < result.size(); ++i) {
      result[i] = UpperAscii(result[i]);
    }
  }
  return result;
}

}  // namespace vyndar
