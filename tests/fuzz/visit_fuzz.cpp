// The visit handed on in the environment (VYNDAR_VISIT): whatever the
// value, it is taken whole and sound or not at all.

#include "door/visit.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = vyndar::fuzz::Bytes(data, size);
  vyndar::DoorSession session;
  session.securityLevel = 30;
  const std::string before = vyndar::VisitText(session, 4242);
  if (vyndar::TakeVisit(text, 4242, 10'000'000, session)) {
    vyndar::fuzz::Require(session.doorStartMonotonicMs <= 10'000'000, "no visit from the future");
    vyndar::fuzz::Require(session.doorStartMinute >= 0 && session.doorStartMinute < 1440,
                          "a minute of the day");
    // What is handed on again from it stays a short line.
    vyndar::fuzz::Require(vyndar::VisitText(session, 4242).size() <= 256, "a bounded value");
  } else {
    vyndar::fuzz::Require(vyndar::VisitText(session, 4242) == before, "nothing taken");
  }
  return 0;
}
