// league.cfg as a sysop may write it: settings that read have a board id
// and the folders the league needs; anything else is a LeagueError.

#include "game/league_error.h"
#include "game/league_settings.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    const vyndar::LeagueSettings settings =
        vyndar::ParseLeagueSettings(vyndar::fuzz::Bytes(data, size));
    vyndar::fuzz::Require(vyndar::IsBoardId(settings.board), "the board has an id");
    vyndar::fuzz::Require(!settings.inbound.empty(), "there is an inbound folder");
    vyndar::fuzz::Require(settings.IsHub() != !settings.outbound.empty(),
                          "a board is a member or the hub");
  } catch (const vyndar::LeagueError&) {
  }
  return 0;
}
