/*
 * Reads items one after another from a text held in memory, with one position that each read moves
 * forward. A read skips blanks and line ends, takes a quoted or a plain item, and steps over the
 * one separator behind it. Callers must ask for items in the order they were written, as there is
 * no way back.
 */
#include "game/record_reader.h"

#include <algorithm>
#include <utility>

#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

RecordReader::RecordReader(std::string bytes, int location)
    : bytes_(std::move(bytes)), location_(location) {}

std::string RecordReader::ReadText() {
  SkipToItem();
  if (position_ >= bytes_.size()) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, location_, "input past end of file");
  }
  return bytes_[position_] == '"' ? ReadQuoted() : ReadUnquoted();
}

int32_t RecordReader::ReadNumber() { return LeadingNumber(ReadText()); }

void RecordReader::SkipToItem() {
  while (position_ < bytes_.size()) {
    if (IsBlank(bytes_[position_])) {
      ++position_;
    } else if (!SkipLineEnd()) {
      return;
    }
  }
}

// Commas and line ends inside the quotes belong to the item. Without a closing quote the item runs
// to the end of the bytes, and both limits keep the position from passing it. Text between the
// closing quote and the separator is dropped.
std::string RecordReader::ReadQuoted() {
  const std::size_t start = position_ + 1;
  const std::size_t close = std::min(bytes_.find('"', start), bytes_.size());
  std::string item = bytes_.substr(start, close - start);
  position_ = std::min(close + 1, bytes_.size());
  SkipPastSeparator();
  return item;
}

std::string RecordReader::ReadUnquoted() {
  const std::size_t start = position_;
  const std::size_t end = SkipPastSeparator();
  return bytes_.substr(start, end - start);
}

// Returns where the separator stands, which is the end of a plain item. Only one is consumed, so
// "4,,5" reads as "4", an empty item and "5".
std::size_t RecordReader::SkipPastSeparator() {
  while (position_ < bytes_.size() && bytes_[position_] != ',' && !IsLineEnd(bytes_[position_])) {
    ++position_;
  }
  const std::size_t separator = position_;
  if (position_ < bytes_.size() && bytes_[position_] == ',') {
    ++position_;
  } else {
    SkipLineEnd();
  }
  return separator;
}

bool RecordReader::SkipLineEnd() {
  if (position_ >= bytes_.size()) return false;
  if (bytes_[position_] == '\r') {
    ++position_;
    // CR LF counts as one line end, and so does either byte alone.
    if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    return true;
  }
  if (bytes_[position_] == '\n') {
    ++position_;
    return true;
  }
  return false;
}

}  // namespace vyndar
