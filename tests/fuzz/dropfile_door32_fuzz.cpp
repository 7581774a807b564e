// Reads DOOR32.SYS, the drop file of today's hosts; the write-back leaves
// it as the host wrote it.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  fuzz.ReadAndWriteBack("DOOR32.SYS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
