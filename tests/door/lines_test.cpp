// DrawLines: line characters, their ends, the junctions with lines already
// on the local screen, and the clipping at the screen's edges.

#include <gmock/gmock.h>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::EndsWith;

// Short names keep the case tables below to one line per case.
constexpr LineDirection H = LineDirection::Horizontal;
constexpr LineDirection V = LineDirection::Vertical;
constexpr LineStyle SINGLE = LineStyle::Single;
constexpr LineStyle DOUBLE = LineStyle::Double;

class LinesTest : public DoorTest {
 protected:
  // Columns count from 1 and both ends are included, while substr counts from 0: Cells(5, 10, 19)
  // takes ten characters from index 9.
  std::string Cells(int row, int from, int to) {
    return console.Screen().RowText(row).substr(from - 1, to - from + 1);
  }
  // Reads a vertical strip cell by cell, rows from..to inclusive. The cast to char matches the one
  // in Codes, so codes above 127 compare equal on both sides.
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
  // Puts the character straight on the local screen, so a line is already there before DrawLines
  // runs.
  void PutCode(int row, int col, int code) {
    console.Screen().Put(row, col, std::string(1, static_cast<char>(code)), 7);
  }
};

TEST_F(LinesTest, HorizontalLineJoinsAnExistingVerticalAndEndsInTees) {
  PutCode(5, 15, 179);
  // Row 5, column 10, length 10: the line covers columns 10 to 19. The 179 in column 15 is the
  // sixth cell, where 216 is expected, and the tees 198 and 181 take the first and last cells.
  door.DrawLines(5, 10, 10, H, LineEnds::JoinSingleFrame, DOUBLE, 15, 0);
  EXPECT_EQ(Cells(5, 10, 19), Codes({198, 205, 205, 205, 205, 216, 205, 205, 205, 181}));
}

TEST_F(LinesTest, LineAndEndCharactersOfEachStyle) {
  struct Case {
    LineEnds ends;
    LineStyle style;
    std::string horizontal, vertical;
  };
  // The ends name the frame that is joined, the style names the line itself. Each triple reads
  // left to right or top to bottom, so a double line between single frames gives 198, 205, 181.
  const Case cases[] = {
      {LineEnds::None, SINGLE, Codes({196, 196, 196}), Codes({179, 179, 179})},
      {LineEnds::None, DOUBLE, Codes({205, 205, 205}), Codes({186, 186, 186})},
      {LineEnds::JoinSingleFrame, DOUBLE, Codes({198, 205, 181}), Codes({210, 186, 208})},
      {LineEnds::JoinDoubleFrame, SINGLE, Codes({199, 196, 182}), Codes({209, 179, 207})},
      {LineEnds::JoinDoubleFrame, DOUBLE, Codes({204, 205, 185}), Codes({203, 186, 202})},
      {LineEnds::JoinSingleFrame, SINGLE, Codes({195, 196, 180}), Codes({194, 179, 193})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "ends " << static_cast<int>(c.ends) << ", style " << static_cast<int>(c.style));
    // The two lines share no cell: row 2, columns 2 to 4, and column 2, rows 5 to 7. Later cases
    // draw over the earlier ones without clearing, and the old characters must leave no trace.
    door.DrawLines(2, 2, 3, H, c.ends, c.style, 15, 0);
    door.DrawLines(5, 2, 3, V, c.ends, c.style, 15, 0);
    EXPECT_EQ(Cells(2, 2, 4), c.horizontal);
    EXPECT_EQ(Column(2, 5, 7), c.vertical);
  }
}

TEST_F(LinesTest, JunctionsWithEveryKindOfCrossedLine) {
  struct Case {
    LineDirection direction;
    LineStyle style;
    int existing, junction;
  };
  // The junction depends on the two styles, not on which line came first: a double horizontal line
  // and a single vertical one give 216 in either order.
  const Case cases[] = {
      {H, DOUBLE, 186, 206}, {H, DOUBLE, 179, 216}, {H, SINGLE, 186, 215}, {H, SINGLE, 179, 197},
      {V, DOUBLE, 205, 206}, {V, DOUBLE, 196, 215}, {V, SINGLE, 205, 216}, {V, SINGLE, 196, 197},
      {H, DOUBLE, 205, 205}, {V, SINGLE, 179, 179},  // a parallel line is no junction
  };
  for (const Case& c : cases) {
    // PutCode resets only the crossing; the clearing also removes the other two cells of the
    // previous case's line.
    console.Screen().Clear();
    PutCode(10, 10, c.existing);
    if (c.direction == H) {
      // Starts one cell before the crossing, so the middle of the three cells falls on row 10,
      // column 10.
      door.DrawLines(10, 9, 3, H, LineEnds::None, c.style, 15, 0);
    } else {
      door.DrawLines(9, 10, 3, V, LineEnds::None, c.style, 15, 0);
    }
    EXPECT_EQ(console.Screen().At(10, 10).ch, c.junction)
        << (c.direction == H ? "H" : "V") << " style " << static_cast<int>(c.style) << " over "
        << c.existing;
  }
}

TEST_F(LinesTest, AVerticalLineStopsAboveRow23) {
  // Ten rows from row 20 would reach row 29; only rows 20 to 22 are drawn.
  door.DrawLines(20, 5, 10, V, LineEnds::None, SINGLE, 15, 0);
  EXPECT_EQ(Column(5, 19, 23), " " + Codes({179, 179, 179}) + " ");
}

TEST_F(LinesTest, AHorizontalLineStopsBeforeColumn80) {
  door.DrawLines(4, 75, 10, H, LineEnds::None, SINGLE, 15, 0);
  EXPECT_EQ(Cells(4, 74, 80), " " + Codes({196, 196, 196, 196, 196}) + " ");
}

TEST_F(LinesTest, AHorizontalLineStartingInColumn80DrawsNothing) {
  // Not even an end character may appear, although tees are asked for.
  door.DrawLines(4, 80, 10, H, LineEnds::JoinSingleFrame, SINGLE, 15, 0);
  EXPECT_EQ(Cells(4, 78, 80), "   ");
}

TEST_F(LinesTest, RowAndLengthAreClamped) {
  // Row 30 becomes 22 and length 1 becomes 2, hence two line characters and a blank.
  door.DrawLines(30, 1, 1, H, LineEnds::None, SINGLE, 15, 0);
  EXPECT_EQ(Cells(22, 1, 3), Codes({196, 196}) + " ");
}

TEST_F(LinesTest, BothCursorsGoBackToWhereTheyWere) {
  // Only the session's cursor is set here; the local screen's cursor must end at the same place.
  session.cursorRow = 12;
  session.cursorCol = 33;
  door.DrawLines(3, 1, 4, H, LineEnds::None, SINGLE, 15, 0);
  EXPECT_THAT(Sent(), EndsWith(Esc("12;33f") + Esc("1;37;40m") + Esc("0m")));
  EXPECT_EQ(session.cursorRow, 12);
  EXPECT_EQ(session.cursorCol, 33);
  EXPECT_EQ(console.Screen().CursorRow(), 12);
  EXPECT_EQ(console.Screen().CursorCol(), 33);
}

}  // namespace
}  // namespace vyndar
