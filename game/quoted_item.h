#pragma once
// The writing side of the record reading rules: a text item in double
// quotes. A double quote inside the text is written as a single quote, so
// that no text can end its item early and break the file.

#include <algorithm>
#include <string>

namespace vyndar {

inline std::string QuotedItem(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return '"' + text + '"';
}

}  // namespace vyndar
