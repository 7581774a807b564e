// How sure the screen model is of a caller's terminal: which bytes keep
// every ANSI-BBS terminal in step with it and which do not; the second
// picture, of a terminal that draws no control glyphs; and what the model
// notes that it does not show.

#include <gtest/gtest.h>

#include <string>

#include "platform/screen_model.h"

namespace vyndar {
namespace {

// A screen cleared in known colours with the cursor placed: sure of all.
ScreenModel KnownScreen() {
  // The order counts: the colours are reset first so that the clear fills the cells with a known
  // attribute, and the cursor is placed last because a clear leaves it in doubt.
  ScreenModel screen;
  screen.ForgetCertainty();
  screen.Feed("\x1b[0m\x1b[2J\x1b[5;10H");
  return screen;
}

// The three flags are what the model should still be sure of after the bytes, which start from
// KnownScreen; the text only labels a failure.
struct CertaintyCase {
  const char* what;
  std::string bytes;
  bool cells;
  bool cursor;
  bool colours;
};

class ScreenCertainty : public testing::TestWithParam<CertaintyCase> {};

// Each case starts at row 5, column 10 with everything certain. So "down 20" aims at row 25, past
// row 24, and only the cursor becomes doubtful, while a full clear there loses the cursor because
// terminals differ on homing it.
TEST_P(ScreenCertainty, FollowsWhatEveryTerminalDoes) {
  ScreenModel screen = KnownScreen();
  // Without this starting point a false flag below could come from the setup instead of the bytes
  // under test.
  ASSERT_EQ(screen.Certain(), (Certainty{true, true, true}));
  screen.Feed(GetParam().bytes);
  const Certainty sure = screen.Certain();
  EXPECT_EQ(sure.cells, GetParam().cells) << GetParam().what;
  EXPECT_EQ(sure.cursor, GetParam().cursor) << GetParam().what;
  EXPECT_EQ(sure.colours, GetParam().colours) << GetParam().what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bytes, ScreenCertainty,
    testing::Values(
        CertaintyCase{"glyphs", "abc", true, true, true},
        CertaintyCase{"the colours ANSI.SYS knows", "\x1b[1;5;31;44mx\x1b[m", true, true, true},
        CertaintyCase{"row 24 short of its last cell", "\x1b[24;79Hx", true, true, true},
        CertaintyCase{"the last cell of row 24 (ANSI.SYS scrolls a 24-row screen)",
                      "\x1b[24;80Hx", false, true, true},
        CertaintyCase{"a line feed from row 23", "\x1b[23;1H\r\n", true, true, true},
        CertaintyCase{"a line feed from row 24 (scrolls 24 rows, not 25)", "\x1b[24;1H\r\n",
                      false, true, true},
        CertaintyCase{"row 25 is not on every terminal", "\x1b[25;1H", true, false, true},
        CertaintyCase{"a glyph on row 25", "\x1b[25;1Hx", false, false, true},
        CertaintyCase{"down past row 24", "\x1b[20B", true, false, true},
        CertaintyCase{"a glyph after column 80 wraps alike", "\x1b[3;80Hxy", true, true, true},
        CertaintyCase{"placed after column 80", "\x1b[3;80Hx\x1b[4;4H", true, true, true},
        CertaintyCase{"CR after column 80 (ANSI.SYS is on the next row)", "\x1b[3;80Hx\r",
                      true, false, true},
        CertaintyCase{"CR LF after column 80", "\x1b[3;80Hx\r\n", false, false, true},
        CertaintyCase{"erasing after column 80", "\x1b[3;80Hx\x1b[K", false, true, true},
        CertaintyCase{"moving after column 80", "\x1b[3;80Hx\x1b[2D", true, false, true},
        CertaintyCase{"backspace from column 1", "\x1b[3;1H\b", true, false, true},
        CertaintyCase{"backspace", "ab\b \b", true, true, true},
        CertaintyCase{"a full clear: ANSI.SYS homes, a VT100 does not", "\x1b[2J", true, false,
                      true},
        CertaintyCase{"a full clear from home", "\x1b[H\x1b[2J", true, true, true},
        CertaintyCase{"erasing to the end of the line", "\x1b[K\x1b[0K", true, true, true},
        CertaintyCase{"erasing other parts (unknown to ANSI.SYS)", "\x1b[1K", false, true, true},
        CertaintyCase{"erasing to the end of the screen", "\x1b[J", false, true, true},
        CertaintyCase{"reverse video", "\x1b[7m", true, true, false},
        CertaintyCase{"a glyph in reverse video", "\x1b[7mx", false, true, false},
        CertaintyCase{"reverse video reset before the glyph", "\x1b[7m\x1b[0mx", true, true,
                      true},
        CertaintyCase{"SGR 22", "\x1b[22m", true, true, false},
        CertaintyCase{"256 colours", "\x1b[38;5;3m", true, true, false},
        CertaintyCase{"restoring the cursor", "\x1b[s\x1b[u", true, false, false},
        CertaintyCase{"inserting lines", "\x1b[2L", false, true, true},
        CertaintyCase{"a scrolling region", "\x1b[1;10r", false, true, true},
        CertaintyCase{"an intermediate byte", "\x1b[5 q", false, true, true},
        CertaintyCase{"a control byte inside a sequence", "\x1b[1;5\x07;3H", false, true, true},
        CertaintyCase{"ESC without [", "\x1b" "c", false, true, true},
        CertaintyCase{"autowrap off", "\x1b[?7l", false, true, true},
        CertaintyCase{"cursor visibility", "\x1b[?25l\x1b[?25h", true, true, true},
        CertaintyCase{"the cursor position query", "\x1b[6n", true, true, true},
        CertaintyCase{"a tab (DOS writes blanks)", "\t", false, true, true},
        CertaintyCase{"shift-out", "\x0e", false, true, true},
        CertaintyCase{"form feed", "\x0c", false, true, true},
        CertaintyCase{"DEL, drawn or not", "\x7f", true, false, true},
        CertaintyCase{"a control glyph, drawn or not", "\x16", true, false, true},
        CertaintyCase{"CR after a control glyph", "\x16\r", true, true, true},
        CertaintyCase{"glyphs after a control glyph", "\x18" "ab\x1b[1;1H", true, true, true},
        CertaintyCase{"a control glyph in column 80", "\x1b[3;80H\x10", true, false, true},
        CertaintyCase{"a glyph after column 80 after a control glyph",
                      "\x1b[3;79H\x11xy", false, false, true},
        CertaintyCase{"moving after a control glyph", "\x11\x1b[C", true, false, true}));
// clang-format on

TEST(ScreenCertainty, AFullClearInKnownColoursMakesEveryCellKnownAgain) {
  ScreenModel screen = KnownScreen();
  // Inserting lines puts the cells in doubt, and reverse video does the same to the colours; a
  // clear in doubtful colours then blanks the text but cannot settle the attributes.
  screen.Feed("\x1b[2L\x1b[7m\x1b[2J");
  EXPECT_FALSE(screen.Certain().cells) << "the colours of the clear are not known";
  // The 0 settles every attribute before the clear, so all cells become known, and the final
  // placement settles the cursor as well.
  screen.Feed("\x1b[0;44m\x1b[2J\x1b[1;1H");
  EXPECT_EQ(screen.Certain(), (Certainty{true, true, true}));
  // The attribute holds the background in the high four bits and the foreground in the low four:
  // SGR 44 is blue, 1 in this numbering, and the reset foreground is 7, giving 0x17. The last cell
  // of row 25 shows that the clear reached the whole screen.
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x17}));
}

TEST(ScreenCertainty, AProgramStartsKnowingNothing) {
  ScreenModel screen;
  screen.ForgetCertainty();
  // Bold, foreground and background are all set here, but without a leading 0 nothing turns off a
  // blink left from before. The clear therefore fills the cells with an attribute that is still
  // partly unknown.
  screen.Feed("\x1b[1;37;40m\x1b[2J\x1b[1;1Hx");
  EXPECT_FALSE(screen.Certain().cells) << "blinking may still be on";
  EXPECT_FALSE(screen.Certain().colours);
}

TEST(ScreenCertainty, ATerminalWithoutControlGlyphsDrawsTheRestFurtherLeft) {
  ScreenModel screen = KnownScreen();
  // clang-format off
  screen.Feed("\x1b[3;1Hab\x16\x16" "cd");
  // The literal is split because c and d are hex digits and would otherwise be read as part of the
  // \x16 escape.
  EXPECT_EQ(screen.RowText(3).substr(0, 6), "ab\x16\x16" "cd");
  // clang-format on
  std::string quiet;
  // Rows and columns count from 1, and this reads the second picture, in which the two control
  // bytes took up no cell.
  for (int col = 1; col <= 6; ++col) quiet += static_cast<char>(screen.QuietAt(3, col).ch);
  EXPECT_EQ(quiet, "abcd  ");
  // Six cells were drawn from column 1, so this cursor is at 7, while the quiet terminal drew four
  // and stands at 5. As the two disagree, the cursor is not certain.
  EXPECT_EQ(screen.CursorCol(), 7);
  EXPECT_FALSE(screen.Certain().cursor);

  // Erasing goes from each one's own cursor.
  screen.Feed("\x1b[K");
  // clang-format off
  EXPECT_EQ(screen.RowText(3).substr(0, 6), "ab\x16\x16" "cd");
  // clang-format on
  EXPECT_EQ(screen.QuietAt(3, 5).ch, ' ');
  // The erase ran from column 7 in one picture and from column 5 in the other, touching no glyph
  // in either. Cells stay certain even though the pictures differ, since each is known for its own
  // kind of terminal.
  EXPECT_EQ(screen.Certain().cells, true);
}

TEST(ScreenCertainty, NotesBellsQueriesAndTheLastClear) {
  ScreenModel screen = KnownScreen();
  // One bell comes before the clear and one after it, so a clear must not reset the count. The
  // position query in between is what sets terminalSequences.
  screen.Feed("\a\x1b[6n\x1b[0;1;34m\x1b[2Jx\a");
  const FeedNotes notes = screen.TakeNotes();
  EXPECT_EQ(notes.bells, 2);
  EXPECT_TRUE(notes.terminalSequences);
  EXPECT_TRUE(notes.fullClear);
  // Bold adds 8 to blue, which is 1, on a black background of 0: 0x09.
  EXPECT_EQ(notes.clearAttribute, 0x09);
  // Taking the notes also empties them, so a second call with nothing fed in between returns the
  // defaults.
  EXPECT_EQ(screen.TakeNotes(), FeedNotes{});
}

}  // namespace
}  // namespace vyndar
