// GetInput fed whatever the caller sends, answer after answer, with the
// options the first two bytes choose; each answer keeps within its length
// and the door's cursor within the screen.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.CallerSession();
  fuzz.door.session.fossilMode = (data[1] & 0x80) != 0 ? 1 : 0;
  const vyndar::InputOptions options{.maxLen = data[0] % 128,
                                     .timeoutSecs = 5,
                                     .autoEnter = (data[1] & 0x01) != 0,
                                     .prompt = "{Y}our answer: ",
                                     .row = data[1] >> 1 & 0x1F,
                                     .col = data[0] % 90,
                                     .echo = (data[1] & 0x40) == 0};
  fuzz.line.Type(vyndar::fuzz::Bytes(data + 2, size - 2));
  vyndar::fuzz::EndingAnyWay([&] {
    while (!fuzz.line.incoming.empty()) {
      const std::string& answer = fuzz.door.GetInput(options);
      if (answer == vyndar::INPUT_TIMED_OUT) continue;
      vyndar::fuzz::Require(
          options.maxLen == 0 || answer.size() <= static_cast<std::size_t>(options.maxLen),
          "the answer keeps within its length");
      const vyndar::DoorSession& session = fuzz.door.session;
      vyndar::fuzz::Require(session.cursorRow >= 1 && session.cursorRow <= 23,
                            "the door's row is on the screen");
      vyndar::fuzz::Require(session.cursorCol >= 1 && session.cursorCol <= 80,
                            "the door's column is on the screen");
    }
  });
  return 0;
}
