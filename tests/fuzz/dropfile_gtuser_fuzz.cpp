// Reads and writes back GTUSER.BBS, the one-line drop file.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("GTUSER.BBS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
