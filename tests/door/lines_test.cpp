// DrawLines: line characters, their ends, the junctions with lines already
// on the local screen, and the clipping at the screen's edges.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class LinesTest : public DoorTest {
 protected:
  std::string Cells(int row, int from, int to) {
    return console.Screen().RowText(row).substr(from - 1, to - from + 1);
  }
  std::string Column(int col, int from, int to) {
    std::string cells;
    for (int row = from; row <= to; ++row) {
      cells += static_cast<char>(console.Screen().At(row, col).ch);
    }
    return cells;
  }
  static std::string Codes(std::initializer_list<int> codes) {
    std::string text;
    for (int code : codes) text += static_cast<char>(code);
    return text;
  }
  void PutCode(int row, int col, int code) {
    console.Screen().Put(row, col, std::string(1, static_cast<char>(code)), 7);
  }
};

TEST_F(LinesTest, HorizontalLineJoinsAnExistingVerticalAndEndsInTees) {
  PutCode(5, 15, 179);
  door.DrawLines(5, 10, 10, "H", 1, 2, 15, 0);
  EXPECT_EQ(Cells(5, 10, 19), Codes({198, 205, 205, 205, 205, 216, 205, 205, 205, 181}));
}

TEST_F(LinesTest, LineAndEndCharactersOfEachStyle) {
  struct Case {
    int endStyle, lineStyle;
    std::string horizontal, vertical;
  };
  const Case cases[] = {
      {0, 1, Codes({196, 196, 196}), Codes({179, 179, 179})},
      {0, 2, Codes({205, 205, 205}), Codes({186, 186, 186})},
      {0, 7, Codes({196, 196, 196}), Codes({179, 179, 179})},
      {1, 2, Codes({198, 205, 181}), Codes({210, 186, 208})},
      {2, 1, Codes({199, 196, 182}), Codes({209, 179, 207})},
      {2, 2, Codes({204, 205, 185}), Codes({203, 186, 202})},
      {1, 1, Codes({195, 196, 180}), Codes({194, 179, 193})},
      {3, 2, Codes({195, 196, 180}), Codes({194, 179, 193})},
  };
  for (const Case& c : cases) {
    door.DrawLines(2, 2, 3, "H", c.endStyle, c.lineStyle, 15, 0);
    door.DrawLines(5, 2, 3, "V", c.endStyle, c.lineStyle, 15, 0);
    EXPECT_EQ(Cells(2, 2, 4), c.horizontal) << c.endStyle << "," << c.lineStyle;
    EXPECT_EQ(Column(2, 5, 7), c.vertical) << c.endStyle << "," << c.lineStyle;
  }
}

TEST_F(LinesTest, JunctionsWithEveryKindOfCrossedLine) {
  struct Case {
    const char* direction;
    int lineStyle, existing, junction;
  };
  const Case cases[] = {
      {"H", 2, 186, 206}, {"H", 2, 179, 216}, {"H", 1, 186, 215}, {"H", 1, 179, 197},
      {"V", 2, 205, 206}, {"V", 2, 196, 215}, {"V", 1, 205, 216}, {"V", 1, 196, 197},
      {"H", 2, 205, 205}, {"V", 1, 179, 179},  // a parallel line is no junction
  };
  for (const Case& c : cases) {
    console.Screen().Clear();
    PutCode(10, 10, c.existing);
    if (c.direction[0] == 'H') {
      door.DrawLines(10, 9, 3, "H", 0, c.lineStyle, 15, 0);
    } else {
      door.DrawLines(9, 10, 3, "V", 0, c.lineStyle, 15, 0);
    }
    EXPECT_EQ(console.Screen().At(10, 10).ch, c.junction)
        << c.direction << " style " << c.lineStyle << " over " << c.existing;
  }
}

TEST_F(LinesTest, DirectionInEitherCase) {
  door.DrawLines(3, 1, 4, "h", 0, 1, 15, 0);
  door.DrawLines(5, 1, 3, "v", 0, 1, 15, 0);
  EXPECT_EQ(Cells(3, 1, 4), Codes({196, 196, 196, 196}));
  EXPECT_EQ(Column(1, 5, 7), Codes({179, 179, 179}));
}

TEST_F(LinesTest, AnyOtherDirectionShowsTheMessage) {
  door.DrawLines(3, 1, 4, "X", 0, 1, 15, 0);
  EXPECT_THAT(Sent(), HasSubstr(Esc("1;31;40m") + Esc("5;31;40m") +
                                "Invalid Direction! Must be H or V string variable." + Esc("0m")));
  EXPECT_EQ(Cells(3, 1, 4), "    ");
}

TEST_F(LinesTest, AVerticalLineStopsAboveRow23) {
  door.DrawLines(20, 5, 10, "V", 0, 1, 15, 0);
  EXPECT_EQ(Column(5, 19, 23), " " + Codes({179, 179, 179}) + " ");
}

TEST_F(LinesTest, AHorizontalLineStopsBeforeColumn80) {
  door.DrawLines(4, 75, 10, "H", 0, 1, 15, 0);
  EXPECT_EQ(Cells(4, 74, 80), " " + Codes({196, 196, 196, 196, 196}) + " ");
}

TEST_F(LinesTest, AHorizontalLineStartingInColumn80DrawsNothing) {
  door.DrawLines(4, 80, 10, "H", 1, 1, 15, 0);
  EXPECT_EQ(Cells(4, 78, 80), "   ");
}

TEST_F(LinesTest, RowAndLengthAreClamped) {
  door.DrawLines(30, 1, 1, "H", 0, 1, 15, 0);
  EXPECT_EQ(Cells(22, 1, 3), Codes({196, 196}) + " ");
}

TEST_F(LinesTest, BothCursorsGoBackToWhereTheyWere) {
  session.cursorRow = 12;
  session.cursorCol = 33;
  door.DrawLines(3, 1, 4, "H", 0, 1, 15, 0);
  EXPECT_THAT(Sent(), EndsWith(Esc("12;33f") + Esc("1;37;40m") + Esc("0m")));
  EXPECT_EQ(session.cursorRow, 12);
  EXPECT_EQ(session.cursorCol, 33);
  EXPECT_EQ(console.Screen().CursorRow(), 12);
  EXPECT_EQ(console.Screen().CursorCol(), 33);
}

}  // namespace
}  // namespace vyndar
