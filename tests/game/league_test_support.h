#pragma once
// What the league tests share: a key, a record, and league.cfg written as
// a sysop would (readable by its owner only when it holds the key).

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/league_key.h"
#include "game/league_record.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {

inline const std::string KEY_HEX =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

inline LeagueKey TestKey() { return LeagueKey::FromHex(KEY_HEX); }

// Ada Quinn's result at Northern Relay, the board's 17th record.
inline LeagueRecord AdaAtNorthernRelay() {
  return {.league = "Outer Rim",
          .board = "nrelay",
          .boardName = "Northern Relay",
          .sequence = 17,
          .date = "2026-03-21 21:25:40",
          .player = "Ada Quinn",
          .rank = "Captain",
          .ship = "U.S.S. Endeavour",
          .mission = 3,
          .score = 4120,
          .completed = true};
}

inline void WriteSettings(const std::string& text, mode_t mode = 0600) {
  WriteFileBytes("league.cfg", text);
  ::chmod("league.cfg", mode);
}

// A member board, nrelay, of the Outer Rim league with its key; its mailer
// receives into in/ and sends from out/.
inline const std::string MEMBER_SETTINGS =
    "league = Outer Rim\n"
    "board = nrelay\n"
    "board-name = Northern Relay\n"
    "inbound = in\n"
    "outbound = out\n"
    "key = " +
    KEY_HEX + "\n";

// The league's hub, rimhub, with the members nrelay and dusk.
inline const std::string HUB_SETTINGS =
    "league = Outer Rim\n"
    "board = rimhub\n"
    "board-name = Rim Hub\n"
    "inbound = in\n"
    "member = nrelay to-nrelay\n"
    "member = dusk to-dusk\n"
    "key = " +
    KEY_HEX + "\n";

// The names of the files in a folder, in order; none when it is not there.
inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vyndar::testing
