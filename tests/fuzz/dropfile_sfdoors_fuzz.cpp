// Reads and writes back SFDOORS.DAT, the text drop file of Spitfire.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("SFDOORS.DAT", vyndar::fuzz::Bytes(data, size));
  return 0;
}
