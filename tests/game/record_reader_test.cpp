/*
 * Tests a reader that takes items one by one from text separated by commas and line ends, with or
 * without quotes. ReadText gives an item as it stands and ReadNumber gives its value. Each test
 * checks one rule of the splitting, or what happens at the end of the text.
 */
#include "game/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outcome.h"

namespace vyndar {
namespace {

std::vector<std::string> ReadTexts(const std::string& bytes, int count) {
  RecordReader reader(bytes, 0);
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(reader.ReadText());
  return items;
}

TEST(RecordReader, SplitsItemsAtCommasAndLineEnds) {
  // CR LF, LF alone and CR alone each end an item.
  EXPECT_EQ(ReadTexts("1,2\r\n3\n4\r5,", 5), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST(RecordReader, QuotedItemKeepsBlanksCommasAndLineEndsAndLosesItsQuotes) {
  EXPECT_EQ(ReadTexts("\"Cadet \",\" a, b \"\r\n\"two\r\nlines\"\r\n", 3),
            (std::vector<std::string>{"Cadet ", " a, b ", "two\r\nlines"}));
}

TEST(RecordReader, DropsWhatFollowsAClosingQuoteUpToTheSeparator) {
  EXPECT_EQ(ReadTexts("\"ab\"cd,ef", 2), (std::vector<std::string>{"ab", "ef"}));
}

TEST(RecordReader, SkipsLeadingBlanksAndEmptyLines) {
  // Empty lines are passed over and give no item, unlike the gap between two commas in the next
  // test, which gives an empty one.
  EXPECT_EQ(ReadTexts("  one,\r\n\r\n\n   \"two\"", 2), (std::vector<std::string>{"one", "two"}));
}

TEST(RecordReader, EmptyItemBetweenTwoCommas) {
  EXPECT_EQ(ReadTexts("a,,b", 3), (std::vector<std::string>{"a", "", "b"}));
}

TEST(RecordReader, UnclosedQuoteRunsToTheEnd) {
  EXPECT_EQ(ReadTexts("\"open, text", 1), (std::vector<std::string>{"open, text"}));
}

TEST(RecordReader, ReadingPastTheEndIsErrorSixtyTwoAtTheGivenLocation) {
  // After the 7 only a blank and a line end are left. They are no item, so the next read fails
  // instead of giving "". The 33 is handed to the reader only to come back as the failure's
  // location.
  RecordReader reader("7\r\n \r\n", 33);
  EXPECT_EQ(reader.ReadNumber(), 7);
  try {
    reader.ReadText();
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
    EXPECT_EQ(failure.location(), 33);
  }
}

TEST(RecordReader, NonNumericNumberItemReadsAsZero) {
  RecordReader reader("x1,\"4\", 3 ", 0);
  // An item that does not start as a number counts as 0 and raises no failure; quotes and blanks
  // around a number do no harm.
  EXPECT_EQ(reader.ReadNumber(), 0);
  EXPECT_EQ(reader.ReadNumber(), 4);
  EXPECT_EQ(reader.ReadNumber(), 3);
}

}  // namespace
}  // namespace vyndar
