/*
 * Turns the sector and mission settings into the text of the hand-off file and back. Writing
 * formats the whole text in memory and then replaces the file in one go. Reading goes through
 * three gates, the file's kind and size, its layout, then the items, so the parser gets only bytes
 * whose layout has passed. Writer, layout check and parser each spell out the same order and count
 * of items, so a change to one has to be made in all three.
 */
#include "game/handoff_file.h"

#include <utility>

#include "game/quoted_item.h"
#include "game/record_reader.h"
#include "platform/fixed_width.h"
#include "platform/outcome.h"
#include "platform/regular_file.h"

namespace vyndar {

namespace {

// Where a failure of this file's reading or writing is reported to happen.
constexpr int HANDOFF_LOCATION = 11;

constexpr std::string_view LINE_END = "\r\n";
constexpr int ITEMS = 11;
constexpr std::size_t CELL_LINES = SECTOR_SIZE * SECTOR_SIZE;
// The sign and the five digits of a 16-bit number.
constexpr std::size_t MAX_CELL_DIGITS = 6;

// The sign is taken off first, so a lone "-" leaves nothing and is refused, while "-32768" leaves
// five digits and passes. "99999" passes too, and ReadItems then stops it at 32767.
bool IsCellCode(std::string_view line) {
  if (line.starts_with('-')) line.remove_prefix(1);
  return !line.empty() && line.size() < MAX_CELL_DIGITS &&
         line.find_first_not_of("0123456789") == std::string_view::npos;
}

// Numbers are read as texts here, since only the count matters. The loop has no other exit than
// the reader's failure at the end of the line, and a read that fails is not counted.
int ItemCount(std::string_view line) {
  RecordReader reader{std::string(line), HANDOFF_LOCATION};
  int count = 0;
  try {
    for (;; ++count) reader.ReadText();
  } catch (const RuntimeFailure&) {
    return count;
  }
}

// The reads must keep the order in which FormatHandOff writes: neighbouring texts swapped here
// would still read without an error, but land in the wrong fields.
HandOff ReadItems(RecordReader& reader) {
  HandOff handOff;
  for (auto& column : handOff.sectorMap) {
    for (int16_t& code : column) code = SaturateToInt16(reader.ReadNumber());
  }
  MissionSettings& mission = handOff.mission;
  mission.objectiveSuccessText = reader.ReadText();
  mission.objectiveFailText = reader.ReadText();
  mission.objectiveMenuText = reader.ReadText();
  mission.enemyFireChance = SaturateToInt16(reader.ReadNumber());
  mission.enemyHitChance = SaturateToInt16(reader.ReadNumber());
  mission.totalTurns = SaturateToInt16(reader.ReadNumber());
  mission.shipTitle = reader.ReadText();
  mission.enemyPictureHeavy = reader.ReadText();
  mission.enemyPictureLight = reader.ReadText();
  mission.rankName = reader.ReadText();
  mission.shipName = reader.ReadText();
  return handOff;
}

}  // namespace

std::string HandOffFileName(int nodeNumber) { return "NODE" + std::to_string(nodeNumber) + ".map"; }

std::string HandOffFileName(int nodeNumber, int processId) {
  return "NODE" + std::to_string(nodeNumber) + "." + std::to_string(processId) + ".map";
}

std::optional<std::string> HandOffFileToRead(int nodeNumber, int processId,
                                             std::string_view named) {
  if (named.empty()) return HandOffFileName(nodeNumber);
  // The whole name is compared, so for node 2 and process 345 only "NODE2.345.map" passes; the
  // same name with a directory before it does not.
  if (named != HandOffFileName(nodeNumber, processId)) return std::nullopt;
  return std::string(named);
}

bool HasHandOffLayout(std::string_view bytes) {
  for (std::size_t line = 0; line < CELL_LINES; ++line) {
    const std::size_t end = bytes.find(LINE_END);
    if (end == std::string_view::npos || !IsCellCode(bytes.substr(0, end))) return false;
    // Only the local view shrinks; the caller's bytes stay whole for the parsing that follows.
    bytes.remove_prefix(end + LINE_END.size());
  }
  const std::size_t end = bytes.find(LINE_END);
  if (end == std::string_view::npos || ItemCount(bytes.substr(0, end)) != ITEMS) return false;
  // The closing line's own CR followed by its CR LF; comparing the whole rest also refuses
  // anything after it.
  return bytes.substr(end + LINE_END.size()) == "\r\r\n";
}

std::string FormatHandOff(const HandOff& handOff) {
  std::string bytes;
  // Room for about four bytes a cell plus the item line, 15888 in all; longer content still fits,
  // as the string grows.
  bytes.reserve(SECTOR_SIZE * SECTOR_SIZE * 4 + 512);
  for (const auto& column : handOff.sectorMap) {
    for (int16_t code : column) {
      bytes += std::to_string(code);
      bytes += LINE_END;
    }
  }
  const MissionSettings& mission = handOff.mission;
  const std::string items[] = {
      QuotedItem(mission.objectiveSuccessText),
      QuotedItem(mission.objectiveFailText),
      QuotedItem(mission.objectiveMenuText),
      std::to_string(mission.enemyFireChance),
      std::to_string(mission.enemyHitChance),
      std::to_string(mission.totalTurns),
      QuotedItem(mission.shipTitle),
      QuotedItem(mission.enemyPictureHeavy),
      QuotedItem(mission.enemyPictureLight),
      QuotedItem(mission.rankName),
      QuotedItem(mission.shipName),
  };
  std::string itemLine;
  for (const std::string& item : items) {
    if (!itemLine.empty()) itemLine += ',';
    itemLine += item;
  }
  bytes += itemLine;
  bytes += LINE_END;
  bytes += '\r';
  bytes += LINE_END;
  return bytes;
}

HandOff ParseHandOff(std::string bytes) {
  RecordReader reader(std::move(bytes), HANDOFF_LOCATION);
  return ReadItems(reader);
}

ReplacementNote WriteHandOffFile(const std::string& path, const HandOff& handOff) {
  return ReplaceFileAtomically(path, FormatHandOff(handOff), HANDOFF_LOCATION);
}

HandOff ReadHandOffFile(const std::string& path) {
  FileContents contents = ReadRegularFile(
      path, HANDOFF_MAX_BYTES, {.followLinks = false, .ownUserOnly = true}, HANDOFF_LOCATION);
  // Tested before the layout, so that an oversized file is reported for its size.
  if (contents.cut) {
    throw RuntimeFailure(
        ERR_INPUT_PAST_END, HANDOFF_LOCATION,
        path + " is larger than " + std::to_string(HANDOFF_MAX_BYTES) + " bytes: no hand-off file");
  }
  if (!HasHandOffLayout(contents.bytes)) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, HANDOFF_LOCATION,
                         path + " is not laid out as a hand-off file");
  }
  return ParseHandOff(std::move(contents.bytes));
}

}  // namespace vyndar
