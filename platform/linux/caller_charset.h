#pragma once
// The door's code page 437 bytes made into what the caller's terminal
// shows right (CallerCharset, platform/line.h). The PC draws glyphs for the
// control codes too; the game uses five of them: the own ship (24), the
// light enemy (127), the shield outline (22) and the frame arrows (16, 17).
// A host that converts code page 437 for its callers turns those into
// control codes, which terminals ignore, so Printable sends look-alikes
// that survive the conversion: ^ for the ship, the arch 239 for the enemy,
// the small square 254 for the shield, > and < for the arrows.
//
// The control codes a terminal acts on (NUL, BEL, BS, TAB, LF, FF, CR and
// ESC) pass in every charset. Every byte of an escape sequence after ESC is
// printable ASCII, which no charset changes, so sequences pass as they are
// and a sequence split between two sends needs no state.

#include <string>
#include <string_view>

#include "platform/line.h"

namespace vyndar {

std::string ToCallerCharset(std::string_view bytes, CallerCharset charset);

}  // namespace vyndar
