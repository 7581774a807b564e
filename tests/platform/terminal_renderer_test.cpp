#include "platform/linux/terminal_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/linux/cp437.h"

namespace vyndar {
namespace {

struct GlyphCase {
  uint8_t byte;
  std::string utf8;
};

class Cp437Glyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437Glyphs, AreTheirUnicodeCharactersInUtf8) {
  std::string out;
  AppendCp437AsUtf8(out, GetParam().byte);
  // The byte is widened to int because a uint8_t streams as a character, which says little for
  // control codes.
  EXPECT_EQ(out, GetParam().utf8) << "byte " << int{GetParam().byte};
}

INSTANTIATE_TEST_SUITE_P(
    SpotChecks, Cp437Glyphs,
    testing::Values(GlyphCase{0x00, " "}, GlyphCase{0x01, "\u263A"}, GlyphCase{0x03, "\u2665"},
                    GlyphCase{0x10, "\u25BA"}, GlyphCase{0x18, "\u2191"}, GlyphCase{0x1B, "\u2190"},
                    GlyphCase{' ', " "}, GlyphCase{'A', "A"}, GlyphCase{'~', "~"},
                    GlyphCase{0x7F, "\u2302"}, GlyphCase{0x81, "\u00FC"}, GlyphCase{0x9B, "\u00A2"},
                    GlyphCase{0xB0, "\u2591"}, GlyphCase{0xB3, "\u2502"}, GlyphCase{0xC4, "\u2500"},
                    GlyphCase{0xC9, "\u2554"}, GlyphCase{0xCD, "\u2550"}, GlyphCase{0xDA, "\u250C"},
                    GlyphCase{0xDB, "\u2588"}, GlyphCase{0xDF, "\u2580"}, GlyphCase{0xE1, "\u00DF"},
                    GlyphCase{0xE3, "\u03C0"}, GlyphCase{0xF8, "\u00B0"}, GlyphCase{0xFE, "\u25A0"},
                    GlyphCase{0xFF, "\u00A0"}));

TEST(Cp437Table, EveryByteHasItsOwnGlyphExceptTheBlanks) {
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      if (Cp437ToUnicode(static_cast<uint8_t>(a)) != Cp437ToUnicode(static_cast<uint8_t>(b)))
        continue;
      EXPECT_TRUE(a == 0x00 && b == 0x20) << a << " and " << b;
    }
  }
}

// The low four bits are the foreground with 8 as brightness, then three background bits, then
// blink. PC and ANSI colours swap red and blue: 0x1E is bright 6 on 1, which gives 1;33;44. The
// leading 0 drops brightness and blink left by an earlier attribute.
TEST(SgrForAttribute, ColoursBrightnessAndBlink) {
  EXPECT_EQ(SgrForAttribute(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(SgrForAttribute(0x1E), "\x1b[0;1;33;44m");
  EXPECT_EQ(SgrForAttribute(0x4F), "\x1b[0;1;37;41m");
  EXPECT_EQ(SgrForAttribute(0x8C), "\x1b[0;1;5;31;40m");
  EXPECT_EQ(SgrForAttribute(0x63), "\x1b[0;36;43m");
}

// What a terminal shows after the renderer's bytes, read back through
// the screen model (fine for ASCII content).
ScreenModel Replayed(const std::string& bytes) {
  ScreenModel terminal;
  terminal.Feed(bytes);
  return terminal;
}

ScreenModel SampleScreen() {
  ScreenModel model;
  model.Feed("\x1b[1;1H\x1b[1;33;44mVyndar\x1b[0m\x1b[5;10H\x1b[5;31;40mALERT");
  model.Put(24, 1, "Status line", 0x70);
  // Columns 71 to 80, so the last digit fills the bottom right corner, where a terminal may wrap
  // or scroll.
  model.Put(25, 71, "0123456789", 0x1F);
  model.SetCursor(3, 4);
  return model;
}

TEST(TerminalRenderer, TheFirstFrameDrawsTheWholeModel) {
  TerminalRenderer renderer;
  const ScreenModel model = SampleScreen();
  const std::string bytes = renderer.Render(model, 25, 80);
  // Two sequences of four bytes: the attribute is reset before the clear, so that leftover colours
  // cannot fill the erased screen.
  EXPECT_EQ(bytes.substr(0, 8), "\x1b[0m\x1b[2J");
  const ScreenModel terminal = Replayed(bytes);
  EXPECT_EQ(terminal, model);
  EXPECT_EQ(terminal.CursorRow(), 3);
  EXPECT_EQ(terminal.CursorCol(), 4);
  EXPECT_TRUE(terminal.CursorVisible());
}

TEST(TerminalRenderer, NothingChangedMeansNothingToWrite) {
  TerminalRenderer renderer;
  const ScreenModel model = SampleScreen();
  renderer.Render(model, 25, 80);
  EXPECT_EQ(renderer.Render(model, 25, 80), "");
}

// The closing move to 1;1 returns the cursor to where the model has it, because writing the cell
// left it at column 6.
TEST(TerminalRenderer, AChangedCellIsAllThatIsWritten) {
  TerminalRenderer renderer;
  ScreenModel model;
  renderer.Render(model, 25, 80);
  model.Put(3, 5, "A", 0x1E);
  EXPECT_EQ(renderer.Render(model, 25, 80), "\x1b[3;5H\x1b[0;1;33;44mA\x1b[1;1H");
}

// The four cells form one run. "ab" needs no colour sequence because 0x07 is already in force, and
// 0x0C is sent once for two cells. The block takes three UTF-8 bytes but one column, so the run
// ends at column 5, where the model wants the cursor, and no final move follows.
TEST(TerminalRenderer, NeighbouringChangesNeedNoCursorMoves) {
  TerminalRenderer renderer;
  ScreenModel model;
  renderer.Render(model, 25, 80);
  model.Put(2, 1, "ab", 0x07);
  model.Put(2, 3, "c", 0x0C);
  model.Put(2, 4, "\xdb", 0x0C);
  model.SetCursor(2, 5);
  EXPECT_EQ(renderer.Render(model, 25, 80), "\x1b[2;1Hab\x1b[0;1;31;40mc\u2588");
}

TEST(TerminalRenderer, TheCursorIsHiddenAndShownAsTheModelSays) {
  TerminalRenderer renderer;
  ScreenModel model;
  renderer.Render(model, 25, 80);
  model.SetCursorVisible(false);
  EXPECT_EQ(renderer.Render(model, 25, 80), "\x1b[?25l");
  model.SetCursorVisible(true);
  model.SetCursor(10, 20);
  // The move comes before the show, so the cursor does not flash up at its old place.
  EXPECT_EQ(renderer.Render(model, 25, 80), "\x1b[10;20H\x1b[?25h");
}

TEST(TerminalRenderer, InvalidateDrawsEverythingAgain) {
  TerminalRenderer renderer;
  const ScreenModel model = SampleScreen();
  renderer.Render(model, 25, 80);
  renderer.Invalidate();
  EXPECT_EQ(Replayed(renderer.Render(model, 25, 80)), model);
}

TEST(TerminalRenderer, ALargerTerminalShowsTheModelTopLeft) {
  TerminalRenderer renderer;
  const ScreenModel model = SampleScreen();
  EXPECT_EQ(Replayed(renderer.Render(model, 50, 132)), model);
}

// Of ten rows, one goes to the notice and two to model rows 24 and 25, which leaves seven for
// model rows 1 to 7. The notice names columns before rows, the reverse of Render's arguments.
// Comparing 41 characters proves the cut: the 41st must be blank.
TEST(TerminalRenderer, ASmallTerminalGetsANoticeTheStatusRowsAndWhatFits) {
  TerminalRenderer renderer;
  ScreenModel model;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    model.Put(row, 1, "row " + std::to_string(row) + std::string(60, '.') + "end", 0x07);
  }
  const ScreenModel terminal = Replayed(renderer.Render(model, 10, 40));
  EXPECT_EQ(terminal.RowText(1).substr(0, 41), "Terminal 40x10 is smaller than 80x25: sh ");
  EXPECT_EQ(terminal.At(1, 1).attr, 0x70);
  EXPECT_EQ(terminal.RowText(2).substr(0, 41), "row 1" + std::string(35, '.') + " ");
  EXPECT_EQ(terminal.RowText(8).substr(0, 5), "row 7");
  EXPECT_EQ(terminal.RowText(9).substr(0, 6), "row 24");
  EXPECT_EQ(terminal.RowText(10).substr(0, 6), "row 25");
  EXPECT_EQ(terminal.RowText(11), std::string(80, ' '));
}

// Model row 25 lands on terminal row 10, and the cursor of model row 1 on row 2, below the notice
// that is not sent again.
TEST(TerminalRenderer, TheSizeNoticeIsGivenOnce) {
  TerminalRenderer renderer;
  ScreenModel model;
  renderer.Render(model, 10, 40);
  model.Put(25, 1, "x", 0x07);
  const std::string update = renderer.Render(model, 10, 40);
  EXPECT_EQ(update, "\x1b[10;1Hx\x1b[2;1H");
}

// The model is the same in both calls, so the new size alone must bring the full redraw.
TEST(TerminalRenderer, AResizedTerminalIsDrawnAgain) {
  TerminalRenderer renderer;
  const ScreenModel model = SampleScreen();
  renderer.Render(model, 10, 40);
  EXPECT_EQ(Replayed(renderer.Render(model, 25, 80)), model);
}

// With two rows there is no room for the notice or for "top"; model rows 24 and 25 take both.
TEST(TerminalRenderer, ATinyTerminalShowsTheStatusRowsFirst) {
  TerminalRenderer renderer;
  ScreenModel model;
  model.Put(24, 1, "status", 0x07);
  model.Put(25, 1, "keys", 0x07);
  model.Put(1, 1, "top", 0x07);
  const ScreenModel terminal = Replayed(renderer.Render(model, 2, 80));
  EXPECT_EQ(terminal.RowText(1).substr(0, 6), "status");
  EXPECT_EQ(terminal.RowText(2).substr(0, 4), "keys");
  EXPECT_EQ(terminal.RowText(3), std::string(80, ' '));
}

}  // namespace
}  // namespace vyndar
