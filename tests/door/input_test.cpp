// GetInput's editing: what the caller and the sysop type, what both
// screens show while they type, and the answer that comes back. Also
// FlushInput, PressEnter and the key codes.

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The tests queue the caller's keys in `line` and the sysop's in `console`, run the input, then
// compare the bytes sent, the local screen and the answer. Echo spells out what one accepted
// character costs on the line: a cursor position, the colour, the text and a reset. With empty
// text it gives the same codes without a character, which is how an input opens.
class InputTest : public DoorTest {
 protected:
  // The bytes of one echoed character at (row, col) in white on black.
  static std::string Echo(int row, int col, std::string_view text) {
    return Esc(std::to_string(row) + ";" + std::to_string(col) + "f") + Esc("1;37;40m") +
           std::string(text) + Esc("0m");
  }
};

TEST_F(InputTest, AutoEnterReturnsAfterMaxLenKeysWithOneLineEnd) {
  line.Type("yz");
  EXPECT_EQ(door.GetInput({.maxLen = 1, .autoEnter = true}), "y");
  EXPECT_EQ(Sent(), Echo(1, 1, "") + Echo(1, 1, "y") + "\r\n");
  EXPECT_EQ(line.incoming.size(), 1u);  // the "z" is left for the next input
}

TEST_F(InputTest, CharacterPastMaxLenIsRefusedWithABell) {
  line.Type("abcd\r");
  EXPECT_EQ(door.GetInput({.maxLen = 3}), "abc");
  // The refused "d" still gets its position and colour at column 4, but a bell in place of the
  // character.
  EXPECT_EQ(Sent(), Echo(1, 1, "") + Echo(1, 1, "a") + Echo(1, 2, "b") + Echo(1, 3, "c") +
                        Echo(1, 4, "") + "\a" + "\r\n");
}

TEST_F(InputTest, PromptIsDrawnWithMarkupAtItsPosition) {
  line.Type("\r");
  door.GetInput({.prompt = "{N{ame: ", .promptFg = 11, .row = 4, .col = 2});
  // A brace switches the colour and is not shown itself: "N" comes out in 1;33 and "ame: " in the
  // prompt's 1;36. The first colour and reset pair encloses the empty text before the first brace.
  EXPECT_THAT(Sent(),
              ::testing::StartsWith(Esc("4;2f") + Esc("1;36;40m") + Esc("0m") + Esc("1;33;40m") +
                                    "N" + Esc("0m") + Esc("1;36;40m") + "ame: " + Esc("0m")));
}

TEST_F(InputTest, TimeOutGivesMinusOneWithoutALineEnd) {
  line.Type("ab");
  EXPECT_EQ(door.GetInput({.timeoutSecs = 5}), "-1");
  EXPECT_EQ(Sent(), Echo(1, 1, "") + Echo(1, 1, "a") + Echo(1, 2, "b"));
  // The input gives up once more than timeoutSecs have passed, so a limit of 5 ends at 6 seconds.
  // The "ab" typed before that is lost to the "-1".
  EXPECT_EQ(clock.waitedMs, 6000);
}

TEST_F(InputTest, NegativeTimeOutCountsByItsSize) {
  EXPECT_EQ(door.GetInput({.timeoutSecs = -3}), "-1");
  // -3 counts as 3, and 3 + 1 gives 4 seconds.
  EXPECT_EQ(clock.waitedMs, 4000);
}

TEST_F(InputTest, LocalKeysAreTypedAndShownOnBothScreens) {
  console.Press("hi\r");
  EXPECT_EQ(door.GetInput({.prompt = "> ", .row = 3, .col = 1}), "hi");
  EXPECT_THAT(Sent(), HasSubstr(Echo(3, 3, "h") + Echo(3, 4, "i")));
  EXPECT_EQ(console.Screen().RowText(3).substr(0, 4), "> hi");
}

TEST_F(InputTest, LocalKeyAndCallerByteArrivingTogetherAreBothTaken) {
  console.Press("a");
  line.Type("b\r");
  EXPECT_EQ(door.GetInput({}), "ab");
}

TEST_F(InputTest, ControlAndHighBytesAreIgnored) {
  // The literal is split after \xe9 because a hex escape takes in all hex digits that follow, and
  // "b" is one.
  line.Type(std::string("a\x01\x1b\n") + "\xe9" + "b\r");
  EXPECT_EQ(door.GetInput({}), "ab");
}

TEST_F(InputTest, FossilModeDropsTheAsterisk) {
  session.fossilMode = 1;
  line.Type("a*b\r");
  EXPECT_EQ(door.GetInput({}), "ab");

  session.fossilMode = 0;
  line.Type("a*b\r");
  EXPECT_EQ(door.GetInput({}), "a*b");
}

TEST_F(InputTest, BackspaceErasesOnBothScreens) {
  line.Type("ab\bc\r");
  EXPECT_EQ(door.GetInput({.row = 2, .col = 5}), "ac");
  // The erase sequence steps back, writes a blank and steps back again, so "c" lands on column 6,
  // where "b" had been.
  EXPECT_EQ(Sent(), Echo(2, 5, "") + Echo(2, 5, "a") + Echo(2, 6, "b") + "\b \b" + Echo(2, 6, "c") +
                        "\r\n");
  EXPECT_EQ(console.Screen().RowText(2).substr(4, 3), "ac ");
}

TEST_F(InputTest, DeleteWorksAsBackspace) {
  line.Type("ab\x7f\r");
  EXPECT_EQ(door.GetInput({}), "a");
}

TEST_F(InputTest, BackspaceOnAnEmptyAnswerDoesNothing) {
  line.Type("\b\b\r");
  EXPECT_EQ(door.GetInput({}), "");
  EXPECT_EQ(Sent(), Echo(1, 1, "") + "\r\n");
}

TEST_F(InputTest, WithoutEchoNothingIsShownAndBackspaceOnlyEdits) {
  door.Display("Prompt", {.row = 5, .col = 1});
  // Takes the prompt's bytes out of the record, so that the next Sent() holds those of the input
  // alone.
  Sent();
  line.Type("secret\b\b\r");
  EXPECT_EQ(door.GetInput({.echo = false}), "secr");
  // No erase sequence may be sent here: nothing was echoed, so it would eat into the "Prompt" to
  // the left. The input opens at column 7, right after those six characters.
  EXPECT_EQ(Sent(), Echo(5, 7, "") + "\r\n");
  EXPECT_EQ(console.Screen().RowText(5).substr(0, 8), "Prompt  ");
}

TEST_F(InputTest, ALocalKeyRestartsTheIdleClock) {
  // The extended key comes at 100 seconds, inside the limit of 120. It adds nothing to the answer
  // but moves lastKeyTime, from which the idle time is counted.
  clock.At(100, [&] { console.PressExtended(0x48); });
  EXPECT_EQ(door.GetInput({.timeoutSecs = 120}), "-1");
  EXPECT_EQ(session.lastKeyTime, 100);  // seconds on the monotonic clock
}

TEST_F(InputTest, EscapeEndsTheInputDuringTheChat) {
  session.inChat = 1;
  line.Type("hel");
  console.Press("\x1b");
  // In the chat, Escape replaces whatever was typed: "hel" is not returned.
  EXPECT_EQ(door.GetInput({}), "\x1b");
  EXPECT_THAT(Sent(), Not(HasSubstr("\r\n")));
}

TEST_F(InputTest, EscapeOutsideTheChatIsIgnored) {
  console.Press("\x1b");
  line.Type("ok\r");
  EXPECT_EQ(door.GetInput({}), "ok");
}

// 75 x's and a blank fill columns 1 to 76; "word" then crosses column 79.
class WordWrapTest : public InputTest {
 protected:
  const std::string xs = std::string(75, 'x');
};

TEST_F(WordWrapTest, TheLastWordMovesToTheNextLine) {
  line.Type(xs + " word\r");
  EXPECT_EQ(door.GetInput({}), xs + " word");
  const std::string sent = Sent();
  // "wor" stands in columns 77 to 79 when "d" finds no room. Three blanks wipe it there, a line
  // end follows, and the word is sent again at the start of row 2. The answer itself gets no line
  // break.
  EXPECT_THAT(sent, HasSubstr(Echo(1, 79, "r") + Echo(1, 77, "   ") + "\r\n" + Echo(2, 1, "wor") +
                              Echo(2, 4, "d") + "\r\n"));
  EXPECT_EQ(console.Screen().RowText(1), xs + std::string(5, ' '));
  EXPECT_EQ(console.Screen().RowText(2).substr(0, 5), "word ");
}

TEST_F(WordWrapTest, BackspaceFromAContinuationLineReturnsToTheLineAbove) {
  line.Type(xs + " word\b\b\b\b!\r");
  EXPECT_EQ(door.GetInput({}), xs + " !");
  // The fourth backspace empties row 2 and puts the cursor back at column 77, just after the 75
  // x's and their blank.
  EXPECT_THAT(Sent(), HasSubstr("\b \b" + Echo(1, 77, "") + Echo(1, 77, "!")));
}

TEST_F(WordWrapTest, BackspaceIntoTheFirstLineCountsFromWhereTheAnswerBegan) {
  const std::string shorter(70, 'x');  // after the 6-column prompt: columns 7 to 76
  line.Type(shorter + " word\b\b\b\b!\r");
  EXPECT_EQ(door.GetInput({.prompt = "Text: ", .row = 8, .col = 1}), shorter + " !");
  // The first line starts at column 7, so 70 x's and a blank lead back to 7 + 71 = 78. Counting
  // from column 1 would give 72.
  EXPECT_THAT(Sent(), HasSubstr(Echo(8, 78, "") + Echo(8, 78, "!")));
}

TEST_F(WordWrapTest, MaxLenCountsTheWrappedLines) {
  line.Type(xs + " wordy\r");
  // 75 + 1 + 4 = 80 characters fill the limit, so the "y" is refused. The line end and the
  // repeated word sent for the wrap do not count.
  EXPECT_EQ(door.GetInput({.maxLen = 80}), xs + " word");
}

TEST_F(WordWrapTest, AWordWithoutABlankIsNotWrapped) {
  line.Type(std::string(85, 'y') + "\r");
  EXPECT_EQ(door.GetInput({}), std::string(85, 'y'));
  EXPECT_EQ(session.cursorRow, 2);  // only the closing line end moved it
}

// Twenty wrapped lines are kept; a character that would need a
// twenty-first is refused with a bell, and Enter still returns everything
// typed before it.
TEST_F(WordWrapTest, AnAnswerThatWouldWrapMoreThanTwentyTimesIsFull) {
  // Whole 8-character words up to 2400 characters, far more than twenty wrapped lines can hold.
  std::string typed;
  while (typed.size() < 30 * 80) typed += "abcdefg ";
  line.Type(typed + "\r");
  const std::string answer = door.GetInput({});

  const std::string sent = Sent();
  const auto bells = static_cast<std::size_t>(std::count(sent.begin(), sent.end(), '\a'));
  // The answer must be an unbroken beginning of what was typed, so no later character may slip in
  // after a refused one.
  EXPECT_EQ(answer, typed.substr(0, answer.size()));
  // Each typed character is either in the answer or answered with one bell.
  EXPECT_EQ(answer.size() + bells, typed.size());
  // Nine 8-character words make 72 characters to a line, so twenty lines hold 20 * 72 = 1440.
  EXPECT_GT(answer.size(), 20u * 72);
  EXPECT_GT(bells, 0u);
}

TEST_F(InputTest, FlushInputDiscardsTheChosenSide) {
  // 1 discards the caller's bytes, 2 the local keys, and both 3 and 0 discard the two together.
  const std::pair<int, std::pair<bool, bool>> cases[] = {
      {1, {true, false}}, {2, {false, true}}, {3, {true, true}}, {0, {true, true}}};
  for (const auto& [which, discards] : cases) {
    line.Type("abc");
    console.Press("xy");
    door.FlushInput(which);
    EXPECT_EQ(line.incoming.empty(), discards.first) << which;
    EXPECT_EQ(console.keys.empty(), discards.second) << which;
    // Cases 1 and 2 leave one side full; emptying both keeps that from reaching the next case.
    line.incoming.clear();
    console.keys.clear();
  }
}

TEST_F(InputTest, KeyCodes) {
  EXPECT_EQ(Door::KeyCode(Key::Character('a')), 97);
  // An extended key carries its scan code in the high byte, 0x48 * 256 = 0x4800, so it cannot be
  // taken for a character. No key gives 0.
  EXPECT_EQ(Door::KeyCode(Key::Extended(0x48)), 0x4800);
  EXPECT_EQ(Door::KeyCode(Key::Extended(0x3B)), 0x3B00);
  EXPECT_EQ(Door::KeyCode(Key::Extended(0x2D)), 0x2D00);
  EXPECT_EQ(Door::KeyCode(Key{}), 0);
}

TEST_F(InputTest, SecondsNowCountsFromMidnight) {
  clock.Set({2026, 12, 22, 12, 34, 56});
  EXPECT_EQ(door.SecondsNow(), 12 * 3600 + 34 * 60 + 56);
}

TEST_F(InputTest, PressEnterAtTheBottomRowInAnsi) {
  session.cursorRow = 23;
  session.cursorCol = 5;
  line.Type("xy\r");
  door.PressEnter();

  const std::string position = Esc("23;1f") + Esc("0;30;40m") + Esc("0m");
  const std::string clearRow23 = position + Esc("1;37;40m") + Esc("0K") + position;
  // The prompt is 27 characters wide and starts at column 26, so the input opens at 26 + 27 = 53.
  // Row 23 is cleared before the prompt and again after Enter.
  EXPECT_EQ(Sent(), "\r\n\r\n" + clearRow23 + Esc("23;26f") + Esc("1;31;40m") + " Press (" +
                        Esc("0m") + Esc("1;37;40m") + Esc("5;37;40m") + "ENTER" + Esc("0m") +
                        Esc("1;31;40m") + ") to Continue " + Esc("0m") + Esc("23;53f") +
                        Esc("1;36;40m") + Esc("0m") + clearRow23);
  EXPECT_EQ(session.inputResult, "xy");
  EXPECT_EQ(session.cursorRow, 23);
  EXPECT_EQ(session.cursorCol, 1);
  EXPECT_EQ(session.keepLineAfterInput, 0);
}

TEST_F(InputTest, PressEnterRestoresTheCursorAboveTheBottom) {
  session.cursorRow = 10;
  session.cursorCol = 7;
  line.Type("\r");
  door.PressEnter();
  // The prompt is drawn on row 23 wherever the cursor was, so position 10,7 has to be put back
  // afterwards.
  EXPECT_EQ(session.cursorRow, 10);
  EXPECT_EQ(session.cursorCol, 7);
  EXPECT_EQ(console.Screen().RowText(23), std::string(80, ' '));
}

TEST_F(InputTest, PressEnterOnAPlainTerminal) {
  session.ansiMode = 0;
  session.cursorRow = 5;
  line.Type("\r");
  door.PressEnter();
  // Without ANSI there is no cursor positioning, so 27 blanks move the prompt to the right, and no
  // colours or row clearing are sent.
  EXPECT_EQ(Sent(), "\r\n" + std::string(27, ' ') + " Press (ENTER) to Continue ");
}

}  // namespace
}  // namespace vyndar
