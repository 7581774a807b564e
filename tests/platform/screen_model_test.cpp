#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace vyndar {
namespace {

struct CursorCase {
  std::string bytes;
  int row;
  int col;
};

class ScreenModelCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(ScreenModelCursor, EndsWhereTheSequenceSays) {
  ScreenModel screen;
  screen.SetCursor(10, 40);
  screen.Feed(GetParam().bytes);
  EXPECT_EQ(screen.CursorRow(), GetParam().row) << testing::PrintToString(GetParam().bytes);
  EXPECT_EQ(screen.CursorCol(), GetParam().col) << testing::PrintToString(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScreenModelCursor,
    testing::Values(CursorCase{"\x1b[5;12H", 5, 12}, CursorCase{"\x1b[5;12f", 5, 12},
                    CursorCase{"\x1b[H", 1, 1}, CursorCase{"\x1b[7H", 7, 1},
                    CursorCase{"\x1b[;7H", 1, 7}, CursorCase{"\x1b[0;0f", 1, 1},
                    CursorCase{"\x1b[99;200H", 25, 80}, CursorCase{"\x1b[A", 9, 40},
                    CursorCase{"\x1b[3A", 7, 40}, CursorCase{"\x1b[30A", 1, 40},
                    CursorCase{"\x1b[B", 11, 40}, CursorCase{"\x1b[40B", 25, 40},
                    CursorCase{"\x1b[C", 10, 41}, CursorCase{"\x1b[0C", 10, 41},
                    CursorCase{"\x1b[90C", 10, 80}, CursorCase{"\x1b[5D", 10, 35},
                    CursorCase{"\x1b[90D", 10, 1}, CursorCase{"\x1b[s\x1b[1;1H\x1b[u", 10, 40},
                    CursorCase{"\r", 10, 1}, CursorCase{"\n", 11, 40}, CursorCase{"\b", 10, 39},
                    CursorCase{"\r\b", 10, 1}, CursorCase{"\t", 10, 41}, CursorCase{"\r\t", 10, 9},
                    CursorCase{"\x1b[8G\t", 10, 41}, CursorCase{"\x1b[1;8H\t", 1, 9},
                    CursorCase{"\x1b[1;9H\t", 1, 17}, CursorCase{"\x1b[1;79H\t", 1, 80},
                    CursorCase{"\x1b[1;80H\t", 1, 80}, CursorCase{"\a", 10, 40},
                    CursorCase{"\x1b[6n", 10, 40},
                    // Hostile parameters are capped, not overflowed.
                    CursorCase{"\x1b[99999999999999999999999;5H", 25, 5},
                    CursorCase{"\x1b[" + std::string(200, ';') + "3H", 1, 1},
                    CursorCase{"\x1b[3;4;5;6;7;8;9;1;2;3;4;5;6;7;8;9;1;2;3H", 3, 4}));

TEST(ScreenModel, GlyphsAreWrittenWithTheCurrentAttributeAndCodePageBytesKept) {
  ScreenModel screen;
  screen.Feed("\x1b[3;5H\x1b[1;33;44mA\xdb\xb0\x01");
  EXPECT_EQ(screen.At(3, 5), (Cell{'A', 0x1E}));
  EXPECT_EQ(screen.At(3, 6), (Cell{0xDB, 0x1E}));
  EXPECT_EQ(screen.At(3, 7), (Cell{0xB0, 0x1E}));
  EXPECT_EQ(screen.At(3, 8), (Cell{0x01, 0x1E}));
  EXPECT_EQ(screen.CursorCol(), 9);
}

TEST(ScreenModel, BellLeavesNoGlyph) {
  ScreenModel screen;
  screen.Feed("a\ab");
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "ab ");
}

TEST(ScreenModel, EscapeWithoutBracketShowsTheEscapeGlyph) {
  ScreenModel screen;
  screen.Feed("\x1bx");
  EXPECT_EQ(screen.At(1, 1).ch, 0x1B);
  EXPECT_EQ(screen.At(1, 2).ch, 'x');
}

TEST(ScreenModel, UnknownSequencesAreSwallowed) {
  ScreenModel screen;
  screen.Feed("\x1b[=7h\x1b[2Zok\x1b[6n");
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "ok ");
}

TEST(ScreenModel, AControlByteBreaksOffASequence) {
  ScreenModel screen;
  screen.Feed("\x1b[12\rX");
  EXPECT_EQ(screen.At(1, 1).ch, 'X');
}

TEST(ScreenModel, ASequenceMaySpanSeveralFeeds) {
  ScreenModel screen;
  screen.Feed("\x1b");
  screen.Feed("[1");
  screen.Feed("2;3");
  screen.Feed("Hz");
  EXPECT_EQ(screen.At(12, 3).ch, 'z');
}

struct AttributeCase {
  std::string sgr;
  uint8_t attr;
};

class ScreenModelAttribute : public testing::TestWithParam<AttributeCase> {};

TEST_P(ScreenModelAttribute, BuildsThePcAttribute) {
  ScreenModel screen;
  screen.SetAttribute(0x2C);
  screen.Feed(GetParam().sgr);
  EXPECT_EQ(screen.Attribute(), GetParam().attr) << testing::PrintToString(GetParam().sgr);
}

INSTANTIATE_TEST_SUITE_P(
    Sgr, ScreenModelAttribute,
    testing::Values(AttributeCase{"\x1b[0m", 0x07}, AttributeCase{"\x1b[m", 0x07},
                    AttributeCase{"\x1b[0;30;40m", 0x00}, AttributeCase{"\x1b[0;34;40m", 0x01},
                    AttributeCase{"\x1b[0;31;40m", 0x04}, AttributeCase{"\x1b[0;33;40m", 0x06},
                    AttributeCase{"\x1b[0;36;40m", 0x03}, AttributeCase{"\x1b[1;30;40m", 0x08},
                    AttributeCase{"\x1b[1;31;40m", 0x0C}, AttributeCase{"\x1b[1;37;41m", 0x4F},
                    AttributeCase{"\x1b[0;37;44m", 0x17}, AttributeCase{"\x1b[0;37;46m", 0x37},
                    AttributeCase{"\x1b[0;37;43m", 0x67},
                    // Display's blink: the bright sequence, then the same with 5.
                    AttributeCase{"\x1b[1;33;40m\x1b[5;33;40m", 0x8E},
                    AttributeCase{"\x1b[5;32;40m", 0x8A},  // blink added, colour bits replaced
                    AttributeCase{"\x1b[0;5;32;40m", 0x82}, AttributeCase{"\x1b[0;7m", 0x70},
                    AttributeCase{"\x1b[0;1;31;44;7m", 0x49}, AttributeCase{"\x1b[32m", 0x2A},
                    AttributeCase{"\x1b[45m", 0x5C}, AttributeCase{"\x1b[38;39;49;99m", 0x2C}));

TEST(ScreenModel, CursorVisibility) {
  ScreenModel screen;
  screen.Feed("\x1b[?25l");
  EXPECT_FALSE(screen.CursorVisible());
  screen.Feed("\x1b[?7l");
  EXPECT_FALSE(screen.CursorVisible());
  screen.Feed("\x1b[?25h");
  EXPECT_TRUE(screen.CursorVisible());
}

// Fills every cell with 'x' in light grey.
ScreenModel FullScreen() {
  ScreenModel screen;
  for (int row = 1; row <= SCREEN_ROWS; ++row) screen.Put(row, 1, std::string(80, 'x'), 0x07);
  return screen;
}

TEST(ScreenModel, ClearScreenUsesTheCurrentBackgroundAndHomes) {
  ScreenModel screen = FullScreen();
  screen.Feed("\x1b[12;40H\x1b[1;37;41m\x1b[2J");
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    EXPECT_EQ(screen.RowText(row), std::string(80, ' '));
  }
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x4F}));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
}

TEST(ScreenModel, EraseDisplayPartly) {
  ScreenModel below = FullScreen();
  below.Feed("\x1b[3;5H\x1b[J");
  EXPECT_EQ(below.RowText(2), std::string(80, 'x'));
  EXPECT_EQ(below.RowText(3), std::string(4, 'x') + std::string(76, ' '));
  EXPECT_EQ(below.RowText(25), std::string(80, ' '));
  EXPECT_EQ(below.CursorRow(), 3);

  ScreenModel above = FullScreen();
  above.Feed("\x1b[3;5H\x1b[1J");
  EXPECT_EQ(above.RowText(1), std::string(80, ' '));
  EXPECT_EQ(above.RowText(3), std::string(5, ' ') + std::string(75, 'x'));
  EXPECT_EQ(above.RowText(4), std::string(80, 'x'));
}

struct EraseLineCase {
  std::string bytes;
  std::string row;
};

class ScreenModelEraseLine : public testing::TestWithParam<EraseLineCase> {};

TEST_P(ScreenModelEraseLine, ClearsPartOfTheCursorRow) {
  ScreenModel screen = FullScreen();
  screen.Feed("\x1b[4;11H\x1b[0;37;44m" + GetParam().bytes);
  EXPECT_EQ(screen.RowText(4), GetParam().row);
  EXPECT_EQ(screen.RowText(3), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(5), std::string(80, 'x'));
  EXPECT_EQ(screen.CursorCol(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScreenModelEraseLine,
    testing::Values(EraseLineCase{"\x1b[K", std::string(10, 'x') + std::string(70, ' ')},
                    EraseLineCase{"\x1b[0K", std::string(10, 'x') + std::string(70, ' ')},
                    EraseLineCase{"\x1b[1K", std::string(11, ' ') + std::string(69, 'x')},
                    EraseLineCase{"\x1b[2K", std::string(80, ' ')}));

TEST(ScreenModel, EraseLineUsesTheCurrentAttribute) {
  ScreenModel screen = FullScreen();
  screen.Feed("\x1b[4;11H\x1b[0;37;44m\x1b[K");
  EXPECT_EQ(screen.At(4, 10), (Cell{'x', 0x07}));
  EXPECT_EQ(screen.At(4, 11), (Cell{' ', 0x17}));
  EXPECT_EQ(screen.At(4, 80), (Cell{' ', 0x17}));
}

TEST(ScreenModel, LineFeedAtTheBottomOfTheRegionScrollsOnlyTheRegion) {
  ScreenModel screen;
  screen.SetScrollRegion(1, 23);
  for (int row = 1; row <= SCREEN_ROWS; ++row) screen.Put(row, 1, std::to_string(row), 0x07);
  screen.Feed("\x1b[23;1H\n");
  EXPECT_EQ(screen.RowText(1).substr(0, 2), "2 ");
  EXPECT_EQ(screen.RowText(22).substr(0, 2), "23");
  EXPECT_EQ(screen.RowText(23), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(24).substr(0, 2), "24");
  EXPECT_EQ(screen.RowText(25).substr(0, 2), "25");
  EXPECT_EQ(screen.CursorRow(), 23);
}

TEST(ScreenModel, LineFeedBelowTheRegionStopsAtTheLastRow) {
  ScreenModel screen;
  screen.SetScrollRegion(1, 23);
  screen.Put(1, 1, "top", 0x07);
  screen.Feed("\x1b[25;1H\n");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "top");
}

TEST(ScreenModel, WithoutARegionTheWholeScreenScrolls) {
  ScreenModel screen;
  screen.Put(25, 1, "last", 0x07);
  screen.Feed("\x1b[25;1H\n");
  EXPECT_EQ(screen.RowText(24).substr(0, 4), "last");
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
}

TEST(ScreenModel, TextWrapsAtColumn80) {
  ScreenModel screen;
  screen.Feed(std::string(80, 'a') + "b");
  EXPECT_EQ(screen.RowText(1), std::string(80, 'a'));
  EXPECT_EQ(screen.At(2, 1).ch, 'b');
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorCol(), 2);
}

TEST(ScreenModel, AFullRowFollowedByALineEndLeavesNoEmptyRow) {
  ScreenModel screen;
  screen.Feed(std::string(80, 'a') + "\r\nb");
  EXPECT_EQ(screen.At(2, 1).ch, 'b');
}

TEST(ScreenModel, WrappingOnTheLastRowOfTheRegionScrolls) {
  ScreenModel screen;
  screen.SetScrollRegion(1, 23);
  screen.Feed("\x1b[23;79Habc");
  EXPECT_EQ(screen.RowText(22).substr(78), "ab");
  EXPECT_EQ(screen.At(23, 1).ch, 'c');
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
}

TEST(ScreenModel, WritingTheBottomRightCellDoesNotScroll) {
  ScreenModel screen;
  screen.Put(1, 1, "top", 0x07);
  screen.Feed("\x1b[25;80HZ");
  EXPECT_EQ(screen.At(25, 80).ch, 'Z');
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "top");
}

TEST(ScreenModel, PutWritesCellsWithoutMovingTheCursorAndClipsAtTheRowEnd) {
  ScreenModel screen;
  screen.SetCursor(3, 3);
  screen.Put(25, 78, "abcdef", 0x1F);
  EXPECT_EQ(screen.At(25, 78), (Cell{'a', 0x1F}));
  EXPECT_EQ(screen.At(25, 80), (Cell{'c', 0x1F}));
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorCol(), 3);
}

TEST(ScreenModel, ReadBackOutsideTheScreenIsHarmless) {
  ScreenModel screen;
  screen.Put(0, 1, "x", 0x07);
  screen.Put(26, 1, "x", 0x07);
  EXPECT_EQ(screen.At(0, 0), Cell{});
  EXPECT_EQ(screen.At(26, 81), Cell{});
  EXPECT_EQ(screen.RowText(26), "");
  EXPECT_EQ(screen, ScreenModel{});
}

}  // namespace
}  // namespace vyndar
