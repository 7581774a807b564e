// Reads and writes back DOOR.SYS, the most common text drop file.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("DOOR.SYS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
