// Reads and writes back TRIBBS.SYS, the text drop file of TriBBS.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("TRIBBS.SYS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
