// The local console's ANSI interpreter, fed in pieces as the programs and
// screen files feed it (a sequence may be split between two writes); the
// cursor stays on the screen whatever arrives.

#include "platform/screen_model.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::ScreenModel screen;
  std::string_view rest = vyndar::fuzz::Bytes(data, size);
  while (!rest.empty()) {
    // A piece's length comes from its first byte.
    const std::size_t piece =
        std::min<std::size_t>(rest.size(), 1 + static_cast<uint8_t>(rest[0]) % 64);
    screen.Feed(rest.substr(0, piece));
    rest.remove_prefix(piece);
    vyndar::fuzz::Require(screen.CursorRow() >= 1 && screen.CursorRow() <= vyndar::SCREEN_ROWS,
                          "the cursor's row is on the screen");
    vyndar::fuzz::Require(screen.CursorCol() >= 1 && screen.CursorCol() <= vyndar::SCREEN_COLS,
                          "the cursor's column is on the screen");
  }
  return 0;
}
