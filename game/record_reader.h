#pragma once
// The item-by-item reading rules of the game's own text files (the
// hand-off file, MCOM.dat, Mscore.dat). Items are separated by commas or
// line ends; blanks and empty lines before an item are skipped. An item
// that starts with a double quote runs to the closing quote, commas, blanks
// and line ends included, and loses its quotes; whatever follows it up to
// the next separator is dropped. Any other item runs to the next comma or
// line end. Asking for an item when the text is used up is a
// RuntimeFailure with code 62 (input past end).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyndar {

class RecordReader {
 public:
  // `location` is what a failure reports as the place it happened.
  RecordReader(std::string bytes, int location);

  std::string ReadText();
  // The next item read as a number by LeadingNumber (so "abc" reads as 0).
  int32_t ReadNumber();

 private:
  void SkipToItem();
  std::string ReadQuoted();
  std::string ReadUnquoted();
  // Moves past the next comma or line end (or to the end of the text);
  // returns where that separator stood.
  std::size_t SkipPastSeparator();
  // Steps over one line end (CR LF, a lone CR or a lone LF) at the current
  // position; returns false when there is none.
  bool SkipLineEnd();

  std::string bytes_;
  std::size_t position_ = 0;
  int location_;
};

}  // namespace vyndar
