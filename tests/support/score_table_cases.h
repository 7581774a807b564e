#pragma once
// Score tables under several cases of the name in one game directory, and
// the one both programs take: the front end for the hall of fame it shows,
// the simulator for the result it records.

#include <string>
#include <vector>

namespace vyndar::testing {

struct ScoreTablesInSeveralCases {
  std::vector<std::string> tables;
  std::string used;
};

// Mscore.dat first, else the first name in name order.
inline const std::vector<ScoreTablesInSeveralCases> SCORE_TABLES_IN_SEVERAL_CASES = {
    {{"mscore.dat", "Mscore.dat", "MSCORE.DAT"}, "Mscore.dat"},
    {{"mscore.dat", "MSCORE.DAT"}, "MSCORE.DAT"},
};

}  // namespace vyndar::testing
