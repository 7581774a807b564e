#include "game/handoff_file.h"

#include <utility>

#include "game/int16.h"
#include "game/quoted_item.h"
#include "game/record_reader.h"
#include "platform/atomic_file.h"

namespace vyndar {

namespace {

// Where a failure of this file's reading or writing is reported to happen.
constexpr int HANDOFF_LOCATION = 11;

constexpr std::string_view LINE_END = "\r\n";

HandOff ReadItems(RecordReader& reader) {
  HandOff handOff;
  for (auto& column : handOff.sectorMap) {
    for (int16_t& code : column) code = ToInt16(reader.ReadNumber());
  }
  handOff.objectiveSuccessText = reader.ReadText();
  handOff.objectiveFailText = reader.ReadText();
  handOff.objectiveMenuText = reader.ReadText();
  handOff.enemyFireChance = ToInt16(reader.ReadNumber());
  handOff.enemyHitChance = ToInt16(reader.ReadNumber());
  handOff.totalTurns = ToInt16(reader.ReadNumber());
  handOff.shipTitle = reader.ReadText();
  handOff.enemyPictureHeavy = reader.ReadText();
  handOff.enemyPictureLight = reader.ReadText();
  handOff.rankName = reader.ReadText();
  handOff.shipName = reader.ReadText();
  return handOff;
}

}  // namespace

std::string HandOffFileName(int nodeNumber) { return "NODE" + std::to_string(nodeNumber) + ".map"; }

std::string HandOffFileName(int nodeNumber, int processId) {
  return "NODE" + std::to_string(nodeNumber) + "." + std::to_string(processId) + ".map";
}

std::optional<std::string> HandOffFileToRead(int nodeNumber, std::string_view named) {
  if (named.empty()) return HandOffFileName(nodeNumber);
  const bool hasSeparator = named.find_first_of("/\\") != std::string_view::npos;
  if (hasSeparator || named == "." || named == "..") return std::nullopt;
  return std::string(named);
}

std::string FormatHandOff(const HandOff& handOff) {
  std::string bytes;
  bytes.reserve(SECTOR_SIZE * SECTOR_SIZE * 4 + 512);
  for (const auto& column : handOff.sectorMap) {
    for (int16_t code : column) {
      bytes += std::to_string(code);
      bytes += LINE_END;
    }
  }
  const std::string items[] = {
      QuotedItem(handOff.objectiveSuccessText),   QuotedItem(handOff.objectiveFailText),
      QuotedItem(handOff.objectiveMenuText),      std::to_string(handOff.enemyFireChance),
      std::to_string(handOff.enemyHitChance),     std::to_string(handOff.totalTurns),
      QuotedItem(handOff.shipTitle),              QuotedItem(handOff.enemyPictureHeavy),
      QuotedItem(handOff.enemyPictureLight),      QuotedItem(handOff.rankName),
      QuotedItem(handOff.shipName),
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

void WriteHandOffFile(const std::string& path, const HandOff& handOff) {
  ReplaceFileAtomically(path, FormatHandOff(handOff), HANDOFF_LOCATION);
}

HandOff ReadHandOffFile(const std::string& path) {
  RecordReader reader = RecordReader::FromFile(path, HANDOFF_LOCATION);
  return ReadItems(reader);
}

}  // namespace vyndar
