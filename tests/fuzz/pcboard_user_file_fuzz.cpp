// Reads and writes back the caller's record of PCBoard's user file, which
// the sample PCBOARD.SYS (user record 2) and a PCBOARD.DAT name, and logs
// the call in the node's caller log.

#include "tests/fuzz/fuzz_door.h"

namespace {

// PCBOARD.DAT: line 30 names the user file, line 31 the caller log.
std::string PcboardDat() {
  std::string bytes;
  for (int line = 1; line <= 119; ++line) {
    bytes += line == 30 ? "USERS" : line == 31 ? "CALLER" : "0";
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string pcboardSys =
      vyndar::fuzz::SourceFile("data/samples/pcboard/PCBOARD.SYS");
  static const std::string pcboardDat = PcboardDat();
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::WriteFile("PCBOARD.DAT", pcboardDat);
  vyndar::fuzz::WriteFile("USERS", vyndar::fuzz::Bytes(data, size));
  fuzz.ReadAndWriteBack("PCBOARD.SYS", pcboardSys);
  return 0;
}
