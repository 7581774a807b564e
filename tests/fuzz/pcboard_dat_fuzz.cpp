// Reads PCBOARD.DAT beside the sample PCBOARD.SYS. Its lines name the user
// file and the caller log anywhere on the system, so nothing is written
// back here.

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string pcboardSys =
      vyndar::fuzz::SourceFile("data/samples/pcboard/PCBOARD.SYS");
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::WriteFile("PCBOARD.SYS", pcboardSys);
  vyndar::fuzz::WriteFile("PCBOARD.DAT", vyndar::fuzz::Bytes(data, size));
  fuzz.door.session.dropFilePath = "PCBOARD.SYS";
  vyndar::fuzz::EndingAnyWay([&] { fuzz.door.GetSys(); });
  return 0;
}
