#pragma once
// The five missions: what each hands the simulator, its briefing and its
// length, and which of them a hand-off is, for the results both programs
// keep.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyndar {

// The missions by the numbers of the mission menu.
enum MissionNumber : int {
  MISSION_TRAINING = 1,
  MISSION_KOBAYASHI = 2,
  MISSION_END_RUN = 3,
  MISSION_MAXIMUM_FORCE = 4,
  MISSION_HARD_DAY = 5,
};

struct MissionRow {
  std::string_view objectiveSuccessText;
  std::string_view objectiveFailText;
  std::string_view objectiveMenuText;
  std::string_view briefingFile;
  int16_t totalTurns;
};

// Mission 1..5 is row 0..4.
inline constexpr std::array<MissionRow, 5> MISSION_TABLE{{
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
  for (std::size_t row = 0; row < MISSION_TABLE.size(); ++row) {
    if (MISSION_TABLE[row].objectiveSuccessText == successText) return static_cast<int>(row) + 1;
  }
  return 0;
}

}  // namespace vyndar
