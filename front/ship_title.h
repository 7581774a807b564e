#pragma once
// The title line of the bridge: the ship class, the ship's name centred
// near column 41, and the rank with the caller's surname ending at the
// right edge, 76 characters in all.

#include <string>
#include <string_view>

namespace vyndar {

// shipName is the full name ("U.S.S. " and what was typed). A surname that
// leaves no room is cut, so the title never grows past 76 characters.
std::string ShipTitle(std::string_view shipName, std::string_view rankName,
                      std::string_view callerName);

}  // namespace vyndar
