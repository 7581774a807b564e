// Starts a session from a configuration file, as DoorInit does: the file
// names the drop file (the samples are in the work directory under
// samples/, as data/vyndar.cfg expects them), the BBS and the sysop, and
// for GTUSER.BBS the port and the node.

#include <filesystem>

#include "tests/fuzz/fuzz_door.h"

namespace {

void PutSample(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  vyndar::fuzz::WriteFile(path, vyndar::fuzz::SourceFile("data/" + path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  static const bool samplesPut = [] {
    PutSample("samples/doorsys/DOOR.SYS");
    PutSample("samples/gtuser/GTUSER.BBS");
    return true;
  }();
  (void)samplesPut;
  vyndar::fuzz::WriteFile("DOOR.CFG", vyndar::fuzz::Bytes(data, size));
  fuzz.system.arguments = {"DOOR.CFG", "/FD"};
  fuzz.system.environment = {{"PCBDIR", "samples"}, {"PCBNODE", "1"}};
  vyndar::fuzz::EndingAnyWay([&] { fuzz.door.DoorInit(); });
  return 0;
}
