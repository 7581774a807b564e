#pragma once
// Turns the bytes of the sysop's terminal into PC keys. The escape
// sequences of xterm, the VT220, rxvt and the Linux console become
// extended keys (ESC[A and ESC O A are <up>, ESC[11~ and ESC O P are <F1>,
// ESC[[A is the Linux console's <F1>); ESC followed by a letter is Alt
// with that letter; DEL, which most terminals send for Backspace, is BS.
//
// A lone ESC cannot be told from the start of a sequence until no further
// byte follows: the reader calls NoMoreBytes when a short wait brought
// nothing, and a pending ESC then becomes the ESC key.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"

namespace vyndar {

// How long a reader gives the rest of an escape sequence to arrive before
// it calls NoMoreBytes.
constexpr int ESCAPE_WAIT_MS = 50;

class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // Nothing more is coming now: an unfinished sequence is decided.
  void NoMoreBytes();
  // True while the bytes so far may be the start of a sequence.
  bool Pending() const { return !pending_.empty(); }

  // The next decoded key, if any.
  std::optional<Key> Next();
  void Clear();

 private:
  enum class Step { Decoded, NeedMore };
  Step DecodeFront();
  void DecodeAll();
  void Emit(Key key) { keys_.push_back(std::move(key)); }

  std::string pending_;
  std::deque<Key> keys_;
};

}  // namespace vyndar
