#pragma once
// The caller's side of a session: waiting for a screen, for the end of the
// program's output, and the moves that bring a fresh front end to its title
// menu, to a mission briefing and to the bridge. A screen that does not
// come throws std::runtime_error with what the caller sees.

#include <chrono>
#include <string_view>

#include "tests/e2e/pty_session.h"

namespace vyndar::bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Texts that mark the screens the benchmark passes.
inline constexpr std::string_view INTRO = "Press SPACE to report to the bridge";
inline constexpr std::string_view TITLE_MENU = "Start simulator";
inline constexpr std::string_view BRIEFING = "to take the helm";
inline constexpr std::string_view FIRST_REPORT = "Operations: All systems nominal.";
inline constexpr std::string_view END_SCREEN = "Press any key to continue";

// Reads until the text is on the screen.
void Expect(e2e::PtySession& caller, std::string_view text);
// Reads until the output has been quiet for a while; returns when its last
// byte came.
Clock::time_point Settle(e2e::PtySession& caller);
// Reads whatever comes for this long.
void ReadFor(e2e::PtySession& caller, std::chrono::milliseconds time);
// Reads until some output comes; false when none came in time.
bool WaitForOutput(e2e::PtySession& caller, std::chrono::milliseconds timeout);
// Sends the keys, waits for the text and the end of the output, and
// returns the time from the keys to the last byte.
Milliseconds TimeToScreen(e2e::PtySession& caller, std::string_view keys, std::string_view text);

// A fresh front end to its title menu (past the intro screen).
void ToTitleMenu(e2e::PtySession& caller);
// From the title menu to the briefing of the training mission, as a cadet.
void ToBriefing(e2e::PtySession& caller);
// From the briefing to the bridge, its first report read.
void ToBridge(e2e::PtySession& caller);

}  // namespace vyndar::bench
