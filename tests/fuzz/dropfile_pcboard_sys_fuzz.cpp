// Reads and writes back PCBOARD.SYS alone, the binary record that hosts other than PCBoard write.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("PCBOARD.SYS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
