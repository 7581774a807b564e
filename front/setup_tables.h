#pragma once
// The front end's tables of the mission set-up: what a rank sets, the
// mission menu and the enemies' pictures. A rank's obstacle count is
// 10 + 10 x RandomBelow(obstacleSpread), drawn when the rank is applied.

#include <array>
#include <cstdint>
#include <string_view>

namespace vyndar {

struct RankRow {
  char key;
  std::string_view menuLine;
  std::string_view rankName;  // ends in one blank
  int16_t heavyEnemyCount;
  int16_t lightEnemyCount;
  int16_t obstacleSpread;
  int16_t enemyFireChance;
  int16_t enemyHitChance;
};

// Rank 1..6 is row 0..5.
inline constexpr std::array<RankRow, 6> RANK_TABLE{{
    {'C', "^[C]^  Cadet                (Easiest)", "Cadet ", 0, 3, 3, 4, 2},
    {'E', "^[E]^  Ensign                  (Easy)", "Ensign ", 2, 3, 4, 5, 3},
    {'L', "^[L]^  Lieutenant          (Moderate)", "Lieutenant ", 5, 5, 5, 5, 4},
    {'O', "^[O]^  Commander               (Hard)", "Commander ", 8, 8, 7, 6, 4},
    {'P', "^[P]^  Captain            (Difficult)", "Captain ", 12, 12, 9, 6, 5},
    {'A', "^[A]^  Admiral       (Very Difficult)", "Admiral ", 15, 15, 10, 8, 6},
}};

inline constexpr std::array<std::string_view, 6> MISSION_MENU{
    "^[1]^  Training Mission (Cadets only)",
    "^[2]^  The Kobayashi Incident",
    "^[3]^  End Run",
    "^[4]^  Maximum Force",
    "^[5]^  Hard day at the helm",
    "^[6]^  Abort mission",
};

// The viewscreen pictures of the two kinds of enemy, in code page 437.
inline constexpr std::string_view ENEMY_PICTURE_HEAVY = "\xE8\xB0\xCD\xDF\xCD\xB0\xE8";
inline constexpr std::string_view ENEMY_PICTURE_LIGHT = "\x20\x11\x99\xB0\x99\x10\x20";

}  // namespace vyndar
