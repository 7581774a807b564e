// BoxIt: frames, titles set into the top side, and the fill.

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

// Draws boxes with door.BoxIt and reads them back from the local console's screen, as text or as
// colours; one test compares the bytes sent to the caller instead. Frame characters are code page
// 437 numbers, which the helpers turn into strings. The titled boxes mostly span columns 21 to 59,
// which leaves 37 columns between the corners, and the expected runs of horizontals follow from
// that width.
class BoxesTest : public DoorTest {
 protected:
  // Row `row` of the local screen from column `from` to column `to`.
  std::string Cells(int row, int from, int to) {
    // Screen columns count from 1 and string positions from 0, and both ends are included: 21 to
    // 59 becomes substr(20, 39).
    return console.Screen().RowText(row).substr(from - 1, to - from + 1);
  }
  static std::string Repeat(int count, int code) {
    return std::string(count, static_cast<char>(code));
  }
  static std::string Char(int code) { return Repeat(1, code); }
};

TEST_F(BoxesTest, TitleIsCentredInTheTopSideBetweenBrackets) {
  door.BoxIt({.top = 3, .left = 21, .bottom = 8, .right = 59, .title = "Ship Status"});
  // Brackets and spaces add 4 to the title's 11 characters, so 37 - 15 = 22 horizontals remain, 11
  // on each side.
  EXPECT_EQ(Cells(3, 21, 59), Char(218) + Repeat(11, 196) + Char(180) + " Ship Status " +
                                  Char(195) + Repeat(11, 196) + Char(191));
}

TEST_F(BoxesTest, AnOddGapPutsTheExtraHorizontalOnTheRight) {
  door.BoxIt({.top = 3, .left = 21, .bottom = 8, .right = 59, .title = "Status"});
  // Here 37 - 10 = 27 horizontals remain, which split into 13 and 14.
  EXPECT_EQ(Cells(3, 21, 59), Char(218) + Repeat(13, 196) + Char(180) + " Status " + Char(195) +
                                  Repeat(14, 196) + Char(191));
}

TEST_F(BoxesTest, ATitleThatDoesNotFitIsDropped) {
  // With its 4 extra characters a title of 34 needs 38 columns and only 37 are there. It is left
  // out whole, not cut short; 33 fits exactly and leaves no horizontals.
  door.BoxIt({.top = 3, .left = 21, .bottom = 8, .right = 59, .title = std::string(34, 'T')});
  EXPECT_EQ(Cells(3, 21, 59), Char(218) + Repeat(37, 196) + Char(191));

  door.BoxIt({.top = 3, .left = 21, .bottom = 8, .right = 59, .title = std::string(33, 'T')});
  EXPECT_EQ(Cells(3, 21, 59),
            Char(218) + Char(180) + " " + std::string(33, 'T') + " " + Char(195) + Char(191));
}

TEST_F(BoxesTest, TheTitleHasItsOwnColours) {
  door.BoxIt({.top = 3,
              .left = 21,
              .bottom = 8,
              .right = 59,
              .frameFg = 9,
              .title = "Ship Status",
              .titleFg = 14,
              .titleBg = 1});
  EXPECT_EQ(console.Screen().At(3, 21).attr, MakeAttribute(9, 0));
  // Column 35 is the title's first letter: corner at 21, horizontals 22 to 32, bracket 33, space
  // 34.
  EXPECT_EQ(console.Screen().At(3, 35).attr, MakeAttribute(14, 1));
}

TEST_F(BoxesTest, EachStyleHasItsFrameCharacters) {
  struct Style {
    int style;
    int topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
  };
  const Style styles[] = {{1, 218, 191, 192, 217, 179, 196},
                          {2, 201, 187, 200, 188, 186, 205},
                          {3, 214, 183, 211, 189, 186, 196},
                          {4, 213, 184, 212, 190, 179, 205},
                          {0, ' ', ' ', ' ', ' ', ' ', ' '}};
  for (const Style& s : styles) {
    // The dots show which cells of the middle row are written: the sides replace columns 1 and 4,
    // also with style 0, whose frame is spaces, and columns 2 and 3 keep theirs.
    console.Screen().Put(11, 1, std::string(10, '.'), 7);
    door.BoxIt({.top = 10, .left = 1, .bottom = 12, .right = 4, .style = s.style});
    EXPECT_EQ(Cells(10, 1, 4), Char(s.topLeft) + Repeat(2, s.horizontal) + Char(s.topRight))
        << s.style;
    EXPECT_EQ(Cells(11, 1, 4), Char(s.vertical) + ".." + Char(s.vertical)) << s.style;
    EXPECT_EQ(Cells(12, 1, 4), Char(s.bottomLeft) + Repeat(2, s.horizontal) + Char(s.bottomRight))
        << s.style;
  }
}

TEST_F(BoxesTest, TitleBracketsOfTheDoubleStyles) {
  door.BoxIt({.top = 1, .left = 1, .bottom = 3, .right = 20, .style = 2, .title = "Hi"});
  // Style 2 has double horizontals, so its brackets are 181 and 198, which join a double line, in
  // place of 180 and 195.
  EXPECT_EQ(Cells(1, 1, 20), Char(201) + Repeat(6, 205) + Char(181) + " Hi " + Char(198) +
                                 Repeat(6, 205) + Char(187));
}

TEST_F(BoxesTest, TheCallerGetsEachSideAsItIsDrawn) {
  door.BoxIt({.top = 1, .left = 1, .bottom = 3, .right = 4, .frameFg = 11});
  const std::string colour = Esc("1;36;40m");
  const std::string reset = Esc("0m");
  // The top goes out first, then the left and right side of the row between, each with its own
  // position, then the bottom. Every piece ends with a reset, so the next one must send its colour
  // again. Nothing is sent for the inside.
  EXPECT_EQ(Sent(), Esc("1;1f") + colour + Char(218) + Repeat(2, 196) + Char(191) + reset +
                        Esc("2;1f") + colour + Char(179) + reset + Esc("2;4f") + colour +
                        Char(179) + reset + Esc("3;1f") + colour + Char(192) + Repeat(2, 196) +
                        Char(217) + reset);
}

TEST_F(BoxesTest, AFilledBoxFillsItsInsideAndKeepsTheFillColour) {
  door.BoxIt(
      {.top = 5, .left = 10, .bottom = 8, .right = 20, .fillFg = 14, .fillBg = 1, .fillChar = 177});
  for (int row = 6; row <= 7; ++row) EXPECT_EQ(Cells(row, 11, 19), Repeat(9, 177)) << row;
  EXPECT_EQ(console.Screen().At(6, 11).attr, MakeAttribute(14, 1));
  // The console's current colour after the call is the fill's, not the frame's.
  EXPECT_EQ(console.Screen().Attribute(), MakeAttribute(14, 1));
}

TEST_F(BoxesTest, AnUnfilledBoxLeavesItsInsideAsItWas) {
  for (int row = 6; row <= 7; ++row) console.Screen().Put(row, 11, std::string(9, 'x'), 7);
  // A fill character given without fill colours fills nothing.
  door.BoxIt({.top = 5, .left = 10, .bottom = 8, .right = 20, .fillChar = 177});
  for (int row = 6; row <= 7; ++row) EXPECT_EQ(Cells(row, 11, 19), std::string(9, 'x')) << row;
}

}  // namespace
}  // namespace vyndar
