#pragma once
// The hand-off file NODE<n>.map, written by the front end just before it
// starts the simulator and read (then deleted) by the simulator.
//
// Format, lines ending in CR LF: 3844 lines of one cell code each, x outer
// and y inner (line 1 + 62x + y holds cell (x, y)); one line of eleven
// comma-separated items (texts in double quotes, numbers in decimal); and a
// closing line holding a single CR.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/sector.h"

namespace vyndar {

struct HandOff {
  SectorMap sectorMap{};
  std::string objectiveSuccessText;
  std::string objectiveFailText;
  std::string objectiveMenuText;
  int16_t enemyFireChance = 0;
  int16_t enemyHitChance = 0;
  int16_t totalTurns = 0;
  std::string shipTitle;
  std::string enemyPictureHeavy;
  std::string enemyPictureLight;
  std::string rankName;
  std::string shipName;

  bool operator==(const HandOff&) const = default;
};

// "NODE" + the node number in decimal + ".map": node 12 gives NODE12.map,
// so that no two nodes of one BBS share a file. The simulator looks for it
// when it is not told another name (a sector prepared by hand or a test).
std::string HandOffFileName(int nodeNumber);

// The name the front end writes: NODE<node>.<process id>.map. Two nodes
// whose drop files do not tell their node number (both node 1) still never
// share it, as no two running processes share an id; the front end and the
// simulator are one process, each starting the other in its own place.
std::string HandOffFileName(int nodeNumber, int processId);

// The environment variable in which the front end tells the simulator the
// name of the hand-off file.
constexpr const char* HANDOFF_VARIABLE = "VYNDAR_HANDOFF";

// The hand-off file the simulator reads: the one that `named` (the value of
// HANDOFF_VARIABLE) names, else HandOffFileName(nodeNumber) when it is
// empty. A name that is not a plain file name in the game directory (a
// path, "." or "..") names no file: nothing.
std::optional<std::string> HandOffFileToRead(int nodeNumber, std::string_view named);

// The file's bytes. A double quote inside a text is written as a single
// quote, so that no text can end its item early.
std::string FormatHandOff(const HandOff& handOff);

// Reads the items in order by the record reading rules; anything after the
// last item is ignored. A text that ends early is a RuntimeFailure with
// code 62. Cell codes beyond the 16-bit range stop at its ends.
HandOff ParseHandOff(std::string bytes);

// Writes the file atomically: a temporary file beside it, then a rename.
// A failure to write is a RuntimeFailure (61 for a full disk, else 75).
void WriteHandOffFile(const std::string& path, const HandOff& handOff);

// Reads the file; one that cannot be opened is a RuntimeFailure with code
// 53, one that ends early code 62.
HandOff ReadHandOffFile(const std::string& path);

}  // namespace vyndar
