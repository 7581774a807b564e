// BigText and the door's 8 x 8 glyphs.

#include <set>

#include "door/font8x8.h"
#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

// Checks how BigText blows characters up into 8 by 8 blocks of a fill character, and that the
// glyphs themselves are usable. The BigText tests draw through the door and read the console's
// screen back, with rows and columns counted from 1; the font tests need no door and ask GlyphRows
// directly.
class BigTextTest : public DoorTest {};

TEST_F(BigTextTest, ErrorCoversRows8To15AndColumns20To67) {
  console.Screen().Clear();
  // Six letters of eight columns each take columns 20 to 67, and the glyphs' eight rows take rows
  // 8 to 15.
  door.BigText("ERROR!", "#", 8, 20, MakeAttribute(15, 4, true));
  int lit = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell cell = console.Screen().At(row, col);
      if (cell.ch == ' ') continue;
      ++lit;
      EXPECT_TRUE(row >= 8 && row <= 15 && col >= 20 && col <= 67) << row << "," << col;
      EXPECT_EQ(cell, (Cell{'#', MakeAttribute(15, 4, true)}));
    }
  }
  EXPECT_GT(lit, 6 * 10);
  EXPECT_EQ(Sent(), "");  // nothing goes to the caller
}

TEST_F(BigTextTest, EachDotOfTheGlyphBecomesOneFillCharacter) {
  door.BigText("A", "*", 3, 5, 7);
  for (int r = 0; r < 8; ++r) {
    const uint8_t bits = GlyphRows('A')[r];
    for (int bit = 0; bit < 8; ++bit) {
      // The top bit is the leftmost dot: bit 0 tests 0x80 for column 5, bit 7 tests 0x01 for
      // column 12.
      const bool lit = bits & (0x80 >> bit);
      EXPECT_EQ(console.Screen().At(3 + r, 5 + bit).ch, lit ? '*' : ' ') << r << "," << bit;
    }
  }
}

TEST_F(BigTextTest, AnEmptyFillDrawsFullBlocks) {
  door.BigText("I", "", 1, 1, 7);
  EXPECT_EQ(console.Screen().At(1, 2).ch, 219);
}

TEST_F(BigTextTest, UnlitDotsLeaveTheScreenAsItWas) {
  for (int row = 1; row <= 8; ++row) console.Screen().Put(row, 1, std::string(16, '.'), 7);
  door.BigText("-!", "#", 1, 1, 7);
  EXPECT_EQ(console.Screen().RowText(1).substr(0, 16), "...........##...");
  EXPECT_EQ(console.Screen().RowText(4).substr(0, 16), ".######....##...");
}

TEST_F(BigTextTest, LettersPastTheRightEdgeAreCutOff) {
  door.BigText("WWW", "#", 1, 70, 7);
  EXPECT_EQ(console.Screen().At(1, 79).ch, '#');  // the second W starts in column 78
  // A wrapped letter would show in the first columns, perhaps one row lower, so row 9 is looked at
  // too.
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(console.Screen().RowText(row).substr(0, 8), std::string(8, ' ')) << row;  // no wrap
  }
}

TEST(FontTest, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::array<uint8_t, 8>> seen;
  for (int code = 33; code <= 126; ++code) {
    const auto glyph = GlyphRows(static_cast<uint8_t>(code));
    EXPECT_NE(glyph, (std::array<uint8_t, 8>{})) << static_cast<char>(code);
    // insert reports false for a glyph already in the set, so two characters drawn alike fail
    // here.
    EXPECT_TRUE(seen.insert(glyph).second) << static_cast<char>(code) << " looks like another";
  }
  EXPECT_EQ(GlyphRows(' '), (std::array<uint8_t, 8>{}));
}

TEST(FontTest, CodesWithoutAGlyphAreEmpty) {
  for (int code : {0, 10, 31, 128, 219, 255}) {
    EXPECT_EQ(GlyphRows(static_cast<uint8_t>(code)), (std::array<uint8_t, 8>{})) << code;
  }
}

}  // namespace
}  // namespace vyndar
