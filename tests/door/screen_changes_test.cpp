// ScreenChanges: the bytes that turn the caller's screen into the new
// picture, given to the byte for small pictures, and for the door's own
// kinds of output checked by feeding them to the screen the caller had.

#include "door/screen_changes.h"

#include <gtest/gtest.h>

#include <string>

namespace vyndar {
namespace {

// A screen cleared in known colours, the cursor home.
ScreenModel ClearedScreen() {
  ScreenModel screen;
  screen.ForgetCertainty();
  // The certainty is dropped first, so what is known afterwards comes from these bytes alone. The
  // colours are reset before the erasing, which fills the screen in the current ones.
  screen.Feed("\x1b[0m\x1b[H\x1b[2J");
  return screen;
}

// Feeds a copy, so the same starting screen can serve for the door's bytes and for the
// replacement.
ScreenModel After(const ScreenModel& screen, std::string_view bytes) {
  ScreenModel next = screen;
  next.Feed(bytes);
  return next;
}

// No value and an empty string mean different things: no value says that the change cannot be
// worked out, an empty string that nothing has to be sent. The fallback text lets a test go on to
// a readable mismatch.
std::string Changes(const ScreenModel& shown, std::string_view bytes) {
  const std::optional<std::string> changes = ScreenChanges(shown, After(shown, bytes));
  EXPECT_TRUE(changes.has_value()) << testing::PrintToString(std::string(bytes));
  return changes.value_or("(none)");
}

struct BytesCase {
  const char* what;
  std::string door;     // what the door sends, from a cleared screen
  std::string changes;  // what goes out in its place
};

class ScreenChangesBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(ScreenChangesBytes, AreTheShortestWay) {
  EXPECT_EQ(Changes(ClearedScreen(), GetParam().door), GetParam().changes) << GetParam().what;
}

// Each expected string is the cheapest route from the home position. In the gap case CR LF reaches
// row 2 in two bytes; the gap of two columns costs two blanks, less than a four-byte move, while
// the 13 columns from 7 to 20 cost five bytes as a move. Colour sequences name only what differs
// from the light grey on black of the cleared screen, and a position without a column means column
// 1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ScreenChangesBytes,
    testing::Values(
        BytesCase{"nothing changes", "\x1b[1;1f\x1b[1;37;40m\x1b[0m", ""},
        BytesCase{"blanks drawn over blanks", "\x1b[3;3f\x1b[1;37;40m   \x1b[0m\x1b[1;1f", ""},
        BytesCase{"only the cursor moves", "\x1b[3;3f\x1b[1;37;40m   \x1b[0m", "\x1b[3;6H"},
        BytesCase{"one glyph, the cursor back home", "\x1b[5;10f\x1b[0;37;40mx\x1b[0m\x1b[1;1f",
                  "\x1b[5;10Hx\x1b[H"},
        BytesCase{"a run in its colour, the cursor left after it",
                  "\x1b[5;10f\x1b[1;33;40mabc\x1b[0m", "\x1b[5;10H\x1b[1;33mabc\x1b[0m"},
        BytesCase{"a short gap is drawn over, a long one moved over",
                  "\x1b[2;1fab\x1b[2;5fcd\x1b[2;20fe\x1b[1;1f", "\r\nab  cd\x1b[13Ce\x1b[H"},
        BytesCase{"the next row reached by CR LF", "\x1b[3;78fxyz\x1b[4;1fw",
                  "\x1b[3;78Hxyz\x1b[4Hw"},
        BytesCase{"a glyph in column 80 is followed by a position", "\x1b[3;80fx\x1b[4;2fy",
                  "\x1b[3;80Hx\x1b[4;2Hy"},
        BytesCase{"the cursor waiting after column 80 is drawn again", "\x1b[3;80fx",
                  "\x1b[3;80Hx"},
        BytesCase{"a new background for a blank", "\x1b[4;4f\x1b[0;37;44m \x1b[0m",
                  "\x1b[4;4H\x1b[44m \x1b[0m"},
        BytesCase{"colours switched off go by SGR 0",
                  "\x1b[2;1f\x1b[1;5;32;40mA\x1b[0;31;40mB\x1b[0m",
                  "\r\n\x1b[1;5;32mA\x1b[0;31mB\x1b[0m"},
        BytesCase{"the rest of row 24 erased in a new background, never written in column 80",
                  "\x1b[24;1f\x1b[0;37;41m\x1b[0K\x1b[0m\x1b[1;1f",
                  "\x1b[24H\x1b[41m\x1b[K\x1b[H\x1b[0m"}));

TEST(ScreenChanges, ErasesTheRestOfARowWhereThatIsShorter) {
  // The 70 characters leave the cursor in column 71, and 71 - 66 is column 5. The move left takes
  // five bytes, the position 7;5 six.
  const ScreenModel shown = After(ClearedScreen(), "\x1b[7;1f" + std::string(70, 'x'));
  // From column 71, left 66 columns is shorter than positioning.
  EXPECT_EQ(Changes(shown, "\x1b[7;5f\x1b[0K\x1b[1;1f"), "\x1b[66D\x1b[K\x1b[H");
}

TEST(ScreenChanges, ControlGlyphsAreDrawnAsTheDoorDrewThem) {
  // Shield pieces, then the ship between two arrows: one kind of terminal
  // draws them, the other draws the glyphs after them further left.
  const std::string door =
      "\x1b[14;26f\x1b[1;32;40m\x16\x16\x16\x16\x1b[0m\x1b[15;37f\x1b[1;31;40m\x11\x1b[0m"
      "\x1b[0;37;40m\xdb\xdb\xdb\x1b[0m\x1b[15;41f\x10\x1b[1;1f";
  // Row 14 is filled with blocks from column 20 to 59, so the glyphs change cells that were not
  // blank.
  const ScreenModel shown = After(ClearedScreen(), "\x1b[14;20f" + std::string(40, '\xdb'));
  const ScreenModel wanted = After(shown, door);
  const std::string changes = Changes(shown, door);
  EXPECT_LT(changes.size(), door.size());
  const ScreenModel result = After(shown, changes);
  // Both readings of each cell must agree, since the two kinds of terminal show different pictures
  // after the control glyphs.
  for (int col = 1; col <= SCREEN_COLS; ++col) {
    for (int row : {14, 15}) {
      EXPECT_EQ(result.At(row, col), wanted.At(row, col)) << row << "," << col;
      EXPECT_EQ(result.QuietAt(row, col), wanted.QuietAt(row, col)) << row << "," << col;
    }
  }
  // The next changes can be worked out only from a screen that is known for sure, so the
  // replacement must not leave doubts behind.
  EXPECT_EQ(result.Certain(), (Certainty{true, true, true}));
}

TEST(ScreenChanges, NothingWhereTheScreensAreNotKnownForSure) {
  ScreenModel unknown;
  unknown.ForgetCertainty();
  EXPECT_FALSE(ScreenChanges(unknown, After(unknown, "\x1b[1;1fx")).has_value());
  const ScreenModel shown = ClearedScreen();
  EXPECT_FALSE(ScreenChanges(shown, After(shown, "\x1b[24;1f\r\n")).has_value())
      << "a line feed on row 24 scrolls on some terminals";
  EXPECT_FALSE(ScreenChanges(shown, After(shown, "\x1b[7m")).has_value());
  // The control glyph moves the cursor on one kind of terminal only. The test above ends its
  // drawing with a position, which brings both cursors together again; here nothing does.
  EXPECT_FALSE(ScreenChanges(shown, After(shown, "\x1b[2;2f\x16")).has_value())
      << "the cursor is in two places";
}

TEST(ScreenChanges, TheDoorsOwnScreensComeOutAsTheDoorLeftThem) {
  // A screen, then a redraw of it with a few texts moved or recoloured.
  std::string screen = "\x1b[0;37;44m\x1b[2J";
  // The remainder of 8 runs through all eight foreground colours, while the background left of the
  // text's end turns black on a blue screen.
  for (int row = 1; row <= 23; ++row) {
    screen += "\x1b[" + std::to_string(row) + ";1f\x1b[1;3" + std::to_string(row % 8) + ";40m" +
              "Row " + std::to_string(row) + " of the picture, and then some more text" + "\x1b[0m";
  }
  std::string redraw;
  // Rows 2, 7, 12, 17 and 22 each get two short texts, so most of the picture stays as it was and
  // need not be sent again.
  for (int row = 2; row <= 23; row += 5) {
    redraw += "\x1b[" + std::to_string(row) + ";5f\x1b[0;33;40mmoved\x1b[0m\x1b[" +
              std::to_string(row) + ";60f\x1b[1;37;41m" + std::to_string(row) + "\x1b[0m";
  }
  redraw += "\x1b[23;9f\x1b[1;35;40mHelm: Course laid in.\x1b[0m\x1b[1;1f";
  const ScreenModel shown = After(ClearedScreen(), screen);
  const ScreenModel wanted = After(shown, redraw);
  // The exact bytes are left open here: the result has to be shorter than the redraw and leave the
  // same text, cursor and colours.
  const std::string changes = Changes(shown, redraw);
  EXPECT_LT(changes.size(), redraw.size());
  const ScreenModel result = After(shown, changes);
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    EXPECT_EQ(result.RowText(row), wanted.RowText(row)) << row;
  }
  EXPECT_EQ(result.CursorRow(), 1);
  EXPECT_EQ(result.CursorCol(), 1);
  EXPECT_EQ(result.Attribute(), wanted.Attribute());
}

TEST(ScreenChanges, ColourSequenceStepsFromKnownColoursAndResetsOtherwise) {
  ScreenModel unknown;
  unknown.ForgetCertainty();
  EXPECT_EQ(ColourSequence(unknown, 0x07), "\x1b[0m");
  // 0xCE is blink, background 4 and foreground 14: red is 41, and 14 is bold with 33. The leading
  // 0 clears whatever the unknown screen had.
  EXPECT_EQ(ColourSequence(unknown, 0xCE), "\x1b[0;1;5;33;41m");
  const ScreenModel known = ClearedScreen();
  EXPECT_EQ(ColourSequence(known, 0x07), "");
  // In the attribute blue is 1, in the sequence it is 4, hence 44 for the background of 0x1E.
  EXPECT_EQ(ColourSequence(known, 0x1E), "\x1b[1;33;44m");
  // Bold and blink go off through the 0, which also resets the colours; green must therefore be
  // named after it, the black background not.
  EXPECT_EQ(ColourSequence(After(known, "\x1b[1;5m"), 0x02), "\x1b[0;32m");
}

}  // namespace
}  // namespace vyndar
