#pragma once
// What a rank and a mission set. A rank's obstacle count is
// 10 + 10 x R(obstacleSpread), drawn when the rank is applied.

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
inline constexpr std::array<RankRow, 6> RankTable{{
    {'C', "^[C]^  Cadet                (Easiest)", "Cadet ", 0, 3, 3, 4, 2},
    {'E', "^[E]^  Ensign                  (Easy)", "Ensign ", 2, 3, 4, 5, 3},
    {'L', "^[L]^  Lieutenant          (Moderate)", "Lieutenant ", 5, 5, 5, 5, 4},
    {'O', "^[O]^  Commander               (Hard)", "Commander ", 8, 8, 7, 6, 4},
    {'P', "^[P]^  Captain            (Difficult)", "Captain ", 12, 12, 9, 6, 5},
    {'A', "^[A]^  Admiral       (Very Difficult)", "Admiral ", 15, 15, 10, 8, 6},
}};

inline constexpr std::string_view RANK_KEYS = "CELOPA";

struct MissionRow {
  std::string_view objectiveSuccessText;
  std::string_view objectiveFailText;
  std::string_view objectiveMenuText;
  std::string_view briefingFile;
  int16_t totalTurns;
};

// Mission 1..5 is row 0..4.
inline constexpr std::array<MissionRow, 5> MissionTable{{
    {"Tactical: Class One probe launched.", "Tactical: Out of range of probe.", "{N{ Launch probe",
     "vynb0.dat", 150},
    {"Transporter: Kobayashi crew recovered.", "Transporter: No target within range.",
     "{N{ Transport", "vynb1.dat", 100},
    {"Transporter: Aldebaran delegate transported.",
     "Transporter: Target not within transporter range.", "{N{ Transport", "vynb2.dat", 150},
    {"Tractor Chief: U.S.S. Saratoga under tow.", "Tractor Chief: Out of range.", "{N{ Tractor",
     "vynb3.dat", 150},
    {"Transfer Crew: U.S.S. Hood crew and data banks recovered.",
     "Transfer Crew: Not within range.", "{N{ Transfer", "vynb4.dat", 160},
}};

// The mission (1..5) whose objective reports `successText`, as the
// simulator has it from the hand-off file; 0 for a sector of none of them.
inline int MissionNumberOf(std::string_view successText) {
  for (std::size_t row = 0; row < MissionTable.size(); ++row) {
    if (MissionTable[row].objectiveSuccessText == successText) return static_cast<int>(row) + 1;
  }
  return 0;
}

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
