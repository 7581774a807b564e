// Reads and writes back USERINFO.DAT, which completes the DOOR.SYS beside
// it (the sample's).

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string doorSys = vyndar::fuzz::SourceFile("data/samples/userinfo/DOOR.SYS");
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::WriteFile("DOOR.SYS", doorSys);
  fuzz.ReadAndWriteBack("USERINFO.DAT", vyndar::fuzz::Bytes(data, size));
  return 0;
}
