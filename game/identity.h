#pragma once
// The name, version and keyboard time-out that both programs give the door
// before it starts.

#include "door/door_session.h"

namespace vyndar {

inline void SetGameIdentity(DoorSession& session) {
  session.doorTitle = "Vyndar Dralhune";
  session.doorShortName = "VYNDAR";
  session.doorVersion = " v1.0";  // shown right after the title
  session.keyboardTimeout = 180;
}

}  // namespace vyndar
