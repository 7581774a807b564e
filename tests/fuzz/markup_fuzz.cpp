// Colour markup drawn through Display on both screens; the first two bytes
// choose the colours and the options.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.CallerSession();
  fuzz.door.session.colourMode = (data[1] & 0x80) != 0 ? 0 : -1;
  // Bytes 9E 4B give yellow (14) on blue (1), centred, blinking, row 5, with a new line. The row
  // runs from 0 to 31, so rows off the screen are tried too.
  const vyndar::DisplayOptions options{.fg = data[0] & 0x0F,
                                       .bg = data[0] >> 4 & 0x07,
                                       .blink = (data[1] & 0x01) != 0,
                                       .row = data[1] >> 1 & 0x1F,
                                       .newLine = (data[1] & 0x40) != 0,
                                       .centre = (data[0] & 0x80) != 0,
                                       .markup = true};
  const std::string_view text = vyndar::fuzz::Bytes(data + 2, size - 2);
  vyndar::fuzz::EndingAnyWay([&] { fuzz.door.Display(text, options); });
  // Checked even when Display ended the run by an exception, since EndingAnyWay returns here
  // either way: the cursor must be within 23 rows and 80 columns.
  const vyndar::DoorSession& session = fuzz.door.session;
  vyndar::fuzz::Require(session.cursorRow >= 1 && session.cursorRow <= 23,
                        "the door's row is on the screen");
  vyndar::fuzz::Require(session.cursorCol >= 1 && session.cursorCol <= 80,
                        "the door's column is on the screen");
  return 0;
}
