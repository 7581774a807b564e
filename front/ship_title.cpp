/*
 * Builds the title from left to right: the fixed class text, blanks and the ship name, then rank
 * and surname pushed to the right edge.
 */
#include "front/ship_title.h"

#include <algorithm>

#include "door/door.h"

namespace vyndar {

namespace {

constexpr std::size_t TITLE_LENGTH = 76;
constexpr std::string_view SHIP_CLASS = "Intrepid Class Destroyer";

// The part of the name after its last blank; empty when it has none.
std::string_view Surname(std::string_view callerName) {
  const std::size_t blank = callerName.rfind(' ');
  return blank == std::string_view::npos ? std::string_view{} : callerName.substr(blank + 1);
}

}  // namespace

std::string ShipTitle(std::string_view shipName, std::string_view rankName,
                      std::string_view callerName) {
  // The class text takes 24 columns. A 12-character name gives half 7 and 10 blanks, so it fills
  // columns 35 to 46; from 32 characters on no blank is left.
  const int half = static_cast<int>(shipName.size()) / 2 + 1;
  std::string title{SHIP_CLASS};
  title.append(static_cast<std::size_t>(std::max(0, 17 - half)), ' ');
  title += shipName;

  std::string rankAndName{rankName};
  rankAndName += Door::NameCase(Surname(callerName));
  // Tested first because the unsigned subtraction would wrap for a longer title.
  const std::size_t room = TITLE_LENGTH > title.size() ? TITLE_LENGTH - title.size() : 0;
  if (rankAndName.size() > room) rankAndName.resize(room);
  title.append(room - rankAndName.size(), ' ');
  return title + rankAndName;
}

}  // namespace vyndar
