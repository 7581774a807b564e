// Reads and writes back CALLINFO.BBS, the text drop file of WWIV and others.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("CALLINFO.BBS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
