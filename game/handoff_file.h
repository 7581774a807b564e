#pragma once
// The hand-off file NODE<n>.map, written by the front end just before it
// starts the simulator and read (then deleted) by the simulator.
//
// Format, lines ending in CR LF: 3844 lines of one cell code each, x outer
// and y inner (line 1 + 62x + y holds cell (x, y)); one line of eleven
// comma-separated items (texts in double quotes, numbers in decimal); and a
// closing line holding a single CR.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/sector.h"
#include "platform/atomic_file.h"

namespace vyndar {

// The mission as the front end set it up: what the simulator plays by.
struct MissionSettings {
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

  bool operator==(const MissionSettings&) const = default;
};

struct HandOff {
  SectorMap sectorMap{};
  MissionSettings mission;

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

// A hand-off is about 16 KB; a file larger than this is none.
constexpr std::size_t HANDOFF_MAX_BYTES = 64 * 1024;

// The hand-off file the simulator reads: the one that `named` (the value of
// HANDOFF_VARIABLE) names, else HandOffFileName(nodeNumber) when it is
// empty. Only the name the front end of this process writes,
// HandOffFileName(nodeNumber, processId), is taken: any other name (a path,
// another process's file, a file of the game that is no hand-off) names no
// file: nothing.
std::optional<std::string> HandOffFileToRead(int nodeNumber, int processId, std::string_view named);

// The file's bytes. A double quote inside a text is written as a single
// quote, so that no text can end its item early.
std::string FormatHandOff(const HandOff& handOff);

// Reads the items in order by the record reading rules; anything after the
// last item is ignored. A text that ends early is a RuntimeFailure with
// code 62. Cell codes beyond the 16-bit range stop at its ends.
HandOff ParseHandOff(std::string bytes);

// Writes the file by ReplaceFileAtomically. A failure to write is a
// RuntimeFailure (61 for a full disk, else 75).
ReplacementNote WriteHandOffFile(const std::string& path, const HandOff& handOff);

// Whether the bytes are laid out exactly as FormatHandOff writes a file:
// 3844 lines of one whole number, the line of eleven items, the closing
// line, every line ending in CR LF and nothing after.
bool HasHandOffLayout(std::string_view bytes);

// Reads the file. One that is not a regular file of this process's own
// user (a symbolic link, a FIFO, another user's file) is refused: a
// RuntimeFailure with code 75. One that cannot be opened is code 53 (70
// without permission); one larger than HANDOFF_MAX_BYTES, or not laid out
// as a hand-off, code 62.
HandOff ReadHandOffFile(const std::string& path);

}  // namespace vyndar
