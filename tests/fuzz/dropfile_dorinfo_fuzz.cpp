// Reads and writes back DORINFOx.DEF, the short text drop file.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("DORINFO1.DEF", vyndar::fuzz::Bytes(data, size));
  return 0;
}
