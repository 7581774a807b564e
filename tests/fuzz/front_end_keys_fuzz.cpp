// The front end's title menu and mission set-up driven by whatever the
// caller sends, key after key. A mission that starts hands its values on
// in a file that reads back as written, whatever the caller named the ship
// (a double quote in a text is stored as a single quote).

#include <algorithm>
#include <filesystem>

#include "front/front_end.h"
#include "game/handoff_file.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::fuzz::FuzzDoor fuzz;
  vyndar::fuzz::PutGameData();
  fuzz.CallerSession();
  fuzz.door.session.callerName = "JAMES KIRK";
  fuzz.door.session.bbsName = "Starbase BBS";
  fuzz.CallerTypes(vyndar::fuzz::Bytes(data, size));
  vyndar::Random random(7);
  vyndar::FrontEnd front(fuzz.door, random);
  bool launched = false;
  try {
    front.MainMenu();
  } catch (const vyndar::StartOtherProgram&) {
    launched = true;
  } catch (const vyndar::SessionEnded&) {
  }
  if (!launched) return 0;
  const std::string fileName = vyndar::HandOffFileName(1, fuzz.system.processId);
  vyndar::HandOff expected = front.state.handOff;
  vyndar::MissionSettings& mission = expected.mission;
  for (std::string* text : {&mission.shipName, &mission.shipTitle, &mission.rankName}) {
    std::replace(text->begin(), text->end(), '"', '\'');
  }
  vyndar::fuzz::Require(vyndar::ReadHandOffFile(fileName) == expected,
                        "the hand-off reads back as written");
  std::filesystem::remove(fileName);
  return 0;
}
