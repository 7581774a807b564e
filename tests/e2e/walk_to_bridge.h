#pragma once
// The caller's way from the front end's title menu to the simulator's
// bridge: S for the simulator, C for a cadet's rank, the ship's name, 2 for
// the Kobayashi incident, and a key once the briefing is read. Each key
// goes once the program waits for it. The result is what went wrong, with
// the screen: empty when the walk got there.
//
//   ASSERT_EQ(ToTheBridge(caller), "");  // the title menu on the screen
//   ASSERT_EQ(ToTheBriefing(caller, "Endeavour\r"), "");
//   caller.Send(" ");  // the mission starts

#include <string>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/socket_caller.h"

namespace vyndar::e2e {

// The keys typed at the ship's name prompt, Enter included.
inline constexpr const char* SHIP_NAME = "Reliant\r";

// Up to the briefing on the screen, the program waiting for its key.
[[nodiscard]] std::string ToTheBriefing(PtySession& caller,
                                        const std::string& shipName = SHIP_NAME);
[[nodiscard]] std::string ToTheBriefing(SocketCaller& caller,
                                        const std::string& shipName = SHIP_NAME);

// Past the briefing to the bridge's first report, the simulator waiting
// for a key.
[[nodiscard]] std::string ToTheBridge(PtySession& caller, const std::string& shipName = SHIP_NAME);
[[nodiscard]] std::string ToTheBridge(SocketCaller& caller,
                                      const std::string& shipName = SHIP_NAME);

}  // namespace vyndar::e2e
