#pragma once
// The game's name and version, the one place they are written (the title
// screen, the status line, --version and the Debian package take them from
// here), and the identity both programs give the door before it starts.

#include <string>

#include "door/door_session.h"

namespace vyndar {

constexpr const char* GAME_TITLE = "Vyndar Dralhune";
// CMakeLists.txt reads the package version from this line.
constexpr const char* GAME_VERSION = "1.0";

inline void SetGameIdentity(DoorSession& session) {
  session.doorTitle = GAME_TITLE;
  session.doorShortName = "VYNDAR";
  session.doorVersion = std::string(" v") + GAME_VERSION;  // shown right after the title
  session.keyboardTimeout = 180;
}

}  // namespace vyndar
