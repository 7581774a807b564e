/*
 * Checks the 76-character title line built from ship, rank and caller's name. The ship's name is
 * centred on column 40, starting at 40 minus half its length, rounded down: 17 characters start at
 * 32, after 24 of class name and 8 blanks. Rank and surname are set against the right end, the
 * surname with only its first letter capital.
 */
#include "front/ship_title.h"

#include <gtest/gtest.h>

#include <string>

namespace vyndar {
namespace {

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

struct TitleCase {
  const char* what;
  const char* shipName;
  const char* rankName;
  const char* callerName;
  // A std::string, unlike the other fields, because the cases build it from temporary strings that
  // a plain pointer would outlive.
  std::string expected;
};

class ShipTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ShipTitleTest, CentresTheShipAndEndsInRankAndSurname) {
  const TitleCase& c = GetParam();
  const std::string title = ShipTitle(c.shipName, c.rankName, c.callerName);
  EXPECT_EQ(title, c.expected);
  // Checked on its own so that a miscounted expected text cannot quietly change the width.
  EXPECT_EQ(title.size(), 76u);
}

// In the last case 24 + 8 + 17 = 49 characters leave 27; the rank takes 11, so 16 letters of the
// surname remain.
INSTANTIATE_TEST_SUITE_P(
    Titles, ShipTitleTest,
    ::testing::Values(TitleCase{"TenCharacterName", "U.S.S. Enterprise", "Captain ", "JAMES T KIRK",
                                "Intrepid Class Destroyer" + Blanks(8) + "U.S.S. Enterprise" +
                                    Blanks(15) + "Captain Kirk"},
                      TitleCase{"EmptyName", "U.S.S. ", "Cadet ", "james kirk",
                                "Intrepid Class Destroyer" + Blanks(13) + "U.S.S. " + Blanks(22) +
                                    "Cadet Kirk"},
                      TitleCase{"CallerWithoutSurname", "U.S.S. Reliant", "Admiral ", "SysOp",
                                "Intrepid Class Destroyer" + Blanks(9) + "U.S.S. Reliant" +
                                    Blanks(21) + "Admiral "},
                      // No room left: the surname is cut so that the title keeps 76.
                      TitleCase{"SurnameTooLong", "U.S.S. Enterprise", "Lieutenant ",
                                "ANNA WOLFESCHLEGELSTEINHAUSENBERGERDORFF",
                                "Intrepid Class Destroyer" + Blanks(8) + "U.S.S. Enterprise" +
                                    "Lieutenant Wolfeschlegelste"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return info.param.what; });

}  // namespace
}  // namespace vyndar
