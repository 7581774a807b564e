// Reads and writes back USERS.SYS, with the sample PCBOARD.SYS beside it.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string pcboardSys =
      vyndar::fuzz::SourceFile("data/samples/usersys/PCBOARD.SYS");
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::WriteFile("PCBOARD.SYS", pcboardSys);
  fuzz.ReadAndWriteBack("USERS.SYS", vyndar::fuzz::Bytes(data, size));
  return 0;
}
