// The text helpers every part shares: the two readers of a leading number
// (with and without a fraction), the ASCII-only case changes, and the
// store rules of 16- and 32-bit fields (held within range, rounded or not).

#include "platform/text.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/fixed_width.h"

namespace vyndar {
namespace {

// The result is held within int32_t: 99999999999 gives 2147483647. The lowest value is written as
// -2147483647 - 1 because 2147483648 by itself does not fit an int.
TEST(LeadingNumber, ReadsTheWholeNumberATextBeginsWith) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"150", 150},
      {"-1", -1},
      {"  42", 42},
      {"+7", 7},
      {"12ab", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"R", 0},
      {"5 6", 5},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"12.9", 12},
      {"-12.9", -12},
      {"\t3", 3},
      {".5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Unlike LeadingNumber, a point may open or close the number: ".5" gives 0.5 here and 0 there, and
// "3." gives 3. Nor is there a 32-bit limit, so 99999999999 comes back unchanged.
TEST(LeadingValue, ReadsTheNumberWithItsFraction) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"150", 150},
      {"-1", -1},
      {"  42", 42},
      {"+7", 7},
      {"12.5ab", 12.5},
      {"-0.25", -0.25},
      {".5", 0.5},
      {"3.", 3},
      {"abc", 0},
      {"", 0},
      {"COM1", 0},
      {"5 6", 5},
      {"19200 baud", 19200},
      {"99999999999", 99999999999.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingValue(c.text), c.value) << c.text;
}

TEST(TextCase, ChangesOnlyAsciiLetters) {
  // 0x81 and 0x9A are the small and capital u with diaeresis in code page 437.
  EXPECT_EQ(UpperCase("door.sys \x81 z9{"), "DOOR.SYS \x81 Z9{");
  // Z and @ test both edges of the capital range: Z is its last letter and must change, while @ is
  // the character just before A and must stay.
  EXPECT_EQ(LowerCase("DOOR.SYS \x9A Z9@"), "door.sys \x9A z9@");
  // The backquote is the character just before a, and the bracket in the next check is the one
  // just after Z, so a range test wrong by one fails here.
  EXPECT_EQ(UpperAscii('`'), '`');
  EXPECT_EQ(LowerAscii('['), '[');
}

TEST(StripBlanks, DropsSpacesAndTabsAtBothEndsOnly) {
  EXPECT_EQ(StripBlanks(" \t John  Doe \t"), "John  Doe");
  EXPECT_EQ(StripBlanks(" \t "), "");
  // Carriage return and line feed do not count as blanks, so a text with line ends comes back
  // unchanged.
  EXPECT_EQ(StripBlanks("\r\nx\r\n"), "\r\nx\r\n");
}

TEST(WithSignPosition, PutsABlankWhereAMinusSignWouldStand) {
  EXPECT_EQ(WithSignPosition(15), " 15");
  EXPECT_EQ(WithSignPosition(0), " 0");
  EXPECT_EQ(WithSignPosition(-3), "-3");
}

TEST(FixedWidth, WholeNumbersAreHeldWithinTheField) {
  EXPECT_EQ(SaturateToInt16(32767), 32767);
  EXPECT_EQ(SaturateToInt16(32768), 32767);
  EXPECT_EQ(SaturateToInt16(-32769), -32768);
  EXPECT_EQ(SaturateToInt16(-5), -5);
}

TEST(FixedWidth, NumbersWithAFractionAreRoundedHalfToEvenThenHeld) {
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The limits apply per width:
  // 40000 is cut to 32767 in 16 bits and kept in 32. NaN gives 0, while infinity gives the upper
  // limit.
  const struct {
    double value;
    int16_t field16;
    int32_t field32;
  } cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 4},
      {-2.5, -2, -2},
      {2.49, 2, 2},
      {40000, 32767, 40000},
      {-40000, -32768, -40000},
      {1e12, 32767, 2147483647},
      {-1e12, -32768, -2147483647 - 1},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {std::numeric_limits<double>::infinity(), 32767, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInt16(c.value), c.field16) << c.value;
    EXPECT_EQ(RoundToInt32(c.value), c.field32) << c.value;
  }
}

}  // namespace
}  // namespace vyndar
