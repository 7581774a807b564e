/*
 * Checks the text form in which a sector map and its mission pass between programs, from file
 * naming through writing to reading back. CadetTraining builds the hand-off that nearly all the
 * content tests start from, and they damage its formatted bytes to see what is refused. Two levels
 * of strictness are pinned down: ParseHandOff is lenient about bad numbers and trailing items,
 * while ReadHandOffFile takes the exact layout or fails with a RuntimeFailure. Tests that touch
 * the disk each work in a TempDir of their own.
 */
#include "game/handoff_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// The ship, obstacle and objective sit at cells whose x and y differ, so a reader or writer that
// swapped the two would be noticed. The texts carry a leading brace, outer blanks, control bytes
// and bytes above 127, which must all survive the round trip.
HandOff CadetTraining() {
  HandOff handOff;
  // One pass draws all four edges: columns 0 and 61 for row i, then rows 0 and 61 for column i.
  // The corner cell (0, 0) therefore puts "100" at the very start of the formatted bytes, which
  // later tests replace.
  for (int i = 0; i < SECTOR_SIZE; ++i) {
    handOff.sectorMap[i][0] = handOff.sectorMap[i][61] = CELL_BOUNDARY;
    handOff.sectorMap[0][i] = handOff.sectorMap[61][i] = CELL_BOUNDARY;
  }
  handOff.sectorMap[30][59] = CELL_OWN_SHIP;
  handOff.sectorMap[1][2] = CELL_OBSTACLE;
  handOff.sectorMap[40][10] = CELL_OBJECTIVE;
  handOff.mission.objectiveSuccessText = "Tactical: Class One probe launched.";
  handOff.mission.objectiveFailText = "Tactical: Out of range of probe.";
  handOff.mission.objectiveMenuText = "{N{ Launch probe";
  // Later tests search for ",4,2," and ",4,2,150," to find this place in the item line, so
  // changing these three numbers means changing those searches too.
  handOff.mission.enemyFireChance = 4;
  handOff.mission.enemyHitChance = 2;
  handOff.mission.totalTurns = 150;
  handOff.mission.shipTitle = "  Title with blanks  ";
  handOff.mission.enemyPictureHeavy = "\xE8\xB0\xCD\xDF\xCD\xB0\xE8";
  handOff.mission.enemyPictureLight = " \x11\x99\xB0\x99\x10 ";
  handOff.mission.rankName = "Cadet ";
  handOff.mission.shipName = "U.S.S. Kestrel";
  return handOff;
}

// A carriage return that is not followed by a line feed stays in its line: the closing bytes
// "\r\r\n" come out as the line "\r".
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // An EXPECT does not return, so the caller still gets the lines found so far.
  EXPECT_EQ(start, bytes.size()) << "bytes after the last line end";
  return lines;
}

TEST(HandOffFileName, UsesTheWholeNodeNumber) {
  EXPECT_EQ(HandOffFileName(1), "NODE1.map");
  EXPECT_EQ(HandOffFileName(3), "NODE3.map");
  EXPECT_EQ(HandOffFileName(12), "NODE12.map");
  EXPECT_NE(HandOffFileName(2), HandOffFileName(12));
}

TEST(HandOffFileName, OfANodeAndAProcess) {
  EXPECT_EQ(HandOffFileName(1, 4242), "NODE1.4242.map");
  EXPECT_EQ(HandOffFileName(12, 7), "NODE12.7.map");
  EXPECT_NE(HandOffFileName(1, 100), HandOffFileName(1, 101));
}

// The name must match exactly. Even "NODE3.map" is refused when it is named outright, though it is
// the file read when the name is empty.
TEST(HandOffFileToRead, OnlyTheFrontEndsNameForThisNodeAndProcessElseTheNodesOwn) {
  const struct {
    const char* named;
    std::optional<std::string> read;
  } cases[] = {
      {"", "NODE3.map"},
      {"NODE3.4242.map", "NODE3.4242.map"},
      // Any other file of the game directory names no hand-off.
      {"any-name.map", std::nullopt},
      {"vyndar10", std::nullopt},
      {"vyndar2", std::nullopt},
      {"Mscore.dat", std::nullopt},
      {"NODE3.4243.map", std::nullopt},  // another process's
      {"NODE2.4242.map", std::nullopt},  // another node's
      {"NODE3.map", std::nullopt},
      {"NODE3.4242.map ", std::nullopt},
      // Nor does anything but a plain file name in the game directory.
      {"/tmp/NODE3.map", std::nullopt},
      {"../NODE3.map", std::nullopt},
      {"maps/NODE3.map", std::nullopt},
      {"NODE3.map/", std::nullopt},
      {"..\\NODE3.map", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HandOffFileToRead(3, 4242, c.named), c.read) << c.named;
  }
}

TEST(FormatHandOff, WritesCellLinesItemLineAndClosingLine) {
  const std::vector<std::string> lines = SplitCrLf(FormatHandOff(CadetTraining()));
  // 62 x 62 cells make 3844 lines, and the item line and the closing line bring them to 3846. This
  // is an ASSERT because the indexes below would run past a shorter vector.
  ASSERT_EQ(lines.size(), 3846u);
  EXPECT_EQ(lines[0], "100");         // cell (0, 0)
  EXPECT_EQ(lines[62 * 1 + 2], "8");  // line 1 + 62x + y (counted from 1) holds cell (x, y)
  EXPECT_EQ(lines[62 * 1 + 1], "0");  // cell (1, 1)
  EXPECT_EQ(lines[62 * 30 + 59], "1");
  EXPECT_EQ(lines[62 * 40 + 10], "10");
  EXPECT_EQ(lines[3844],
            "\"Tactical: Class One probe launched.\",\"Tactical: Out of range of probe.\","
            "\"{N{ Launch probe\",4,2,150,\"  Title with blanks  \","
            "\"\xE8\xB0\xCD\xDF\xCD\xB0\xE8\",\" \x11\x99\xB0\x99\x10 \","
            "\"Cadet \",\"U.S.S. Kestrel\"");
  EXPECT_EQ(lines[3845], "\r");
}

TEST(FormatHandOff, WritesNegativeNumbersAndTurnsDoubleQuotesIntoSingleOnes) {
  HandOff handOff = CadetTraining();
  handOff.sectorMap[0][0] = -3;
  // The comma within the name must stay as it is, since the surrounding quotes keep it from ending
  // the item.
  handOff.mission.shipName = "U.S.S. \"Bad\",x";
  const std::vector<std::string> lines = SplitCrLf(FormatHandOff(handOff));
  EXPECT_EQ(lines[0], "-3");
  EXPECT_TRUE(lines[3844].ends_with(",\"U.S.S. 'Bad',x\"")) << lines[3844];
}

TEST(HandOffFile, WhatIsWrittenReadsBackTheSame) {
  TempDir dir;
  const std::string path = dir.File(HandOffFileName(12));
  EXPECT_FALSE(WriteHandOffFile(path, CadetTraining()));
  EXPECT_EQ(ReadHandOffFile(path), CadetTraining());
  // Only the file itself is left: the temporary one was renamed into place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(HandOffFile, WritingReplacesAnOlderFile) {
  TempDir dir;
  const std::string path = dir.File("NODE1.map");
  WriteFileBytes(path, "old contents that are longer than nothing");
  WriteHandOffFile(path, CadetTraining());
  EXPECT_EQ(ReadFileBytes(path), FormatHandOff(CadetTraining()));
}

TEST(HandOffFile, WriteIntoAMissingDirectoryIsAPathError) {
  TempDir dir;
  try {
    WriteHandOffFile(dir.File("no/such/NODE1.map"), CadetTraining());
    // FAIL records the failure and returns from the test; it throws nothing, so the catch below
    // sees just what WriteHandOffFile throws.
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_PATH_ACCESS);
  }
}

TEST(HandOffFile, MissingFileIsErrorFiftyThree) {
  TempDir dir;
  try {
    ReadHandOffFile(dir.File("NODE1.map"));
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_FILE_NOT_FOUND);
  }
}

// The failure's code and text when the file is read, or "read".
std::string ReadingSays(const std::string& path) {
  try {
    ReadHandOffFile(path);
    return "read";
  } catch (const RuntimeFailure& failure) {
    return std::to_string(failure.code()) + " " + failure.what();
  }
}

// Changes the first occurrence only, in its own copy. The text must occur: otherwise find gives
// npos and replace throws std::out_of_range.
std::string Replaced(std::string bytes, const std::string& what, const std::string& with) {
  return bytes.replace(bytes.find(what), what.size(), with);
}

// Junk that reads as enough items (a program, a padded table) is no
// hand-off: only the exact layout is.
TEST(HandOffFile, OnlyTheExactLayoutOfAHandOffIsRead) {
  TempDir dir;
  const std::string path = dir.File("NODE1.4242.map");
  const std::string whole = FormatHandOff(CadetTraining());
  std::string withLf = whole;
  // The search restarts from the front after each erase, so the closing "\r\r\n" loses both
  // carriage returns, one per pass.
  for (std::size_t at; (at = withLf.find("\r\n")) != std::string::npos;) withLf.erase(at, 1);
  // Rows are added until the table is at least as long as a real hand-off, so it cannot be refused
  // merely for being short.
  std::string padded = "\"HISCORES.LST\"\r\n";
  while (padded.size() < whole.size()) padded += "0,\"None\",\"\",\"\"\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"line ends LF only", withLf},
      {"a cell line fewer", whole.substr(whole.find("\r\n") + 2)},
      {"a line more", whole + "\r\n"},
      {"no closing line", whole.substr(0, whole.size() - 3)},
      {"twelve items", Replaced(whole, ",4,2,", ",4,2,7,")},
      {"ten items", Replaced(whole, ",4,2,", ",4,")},
      {"a cell that is no number", Replaced(whole, "100\r\n", "1x0\r\n")},
      {"a padded score table", padded},
      {"a program", std::string("\x7f"
                                "ELF\x02\x01\x01") +
                        std::string(20000, ',')},
  };
  for (const auto& c : cases) {
    WriteFileBytes(path, c.bytes);
    EXPECT_EQ(ReadingSays(path).substr(0, 3), "62 ") << c.what;
    // A refused file must be left on disk unchanged.
    EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.what;
  }
  // The same path reads once its bytes are whole, which shows that the refusals above came from
  // the contents and not from the name.
  WriteFileBytes(path, whole);
  EXPECT_EQ(ReadingSays(path), "read");
}

// A sparse file of 4 GB is read only up to the cap.
TEST(HandOffFile, AHugeFileIsRefusedAfterItsFirstBytes) {
  TempDir dir;
  const std::string path = dir.File("NODE1.map");
  WriteFileBytes(path, FormatHandOff(CadetTraining()));
  // The file still begins with a valid hand-off, and truncate fills the rest with zero bytes. The
  // shift is done in off_t because 4 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
  EXPECT_EQ(ReadingSays(path), "62 " + path + " is larger than 65536 bytes: no hand-off file");
}

TEST(HandOffFile, ALinkAFifoOrAnotherUsersFileIsRefused) {
  VYNDAR_TEST_USER_OR_SKIP(neighbour, testing::NEIGHBOUR_USER);
  TempDir dir;
  const std::string real = dir.File("real.map");
  // Link, FIFO aside, and foreign file all lead to valid hand-off bytes, so the refusals can only
  // come from the kind of file or its owner.
  WriteFileBytes(real, FormatHandOff(CadetTraining()));
  const std::string link = dir.File("NODE1.4242.map");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  const std::string fifo = dir.File("NODE2.4242.map");
  // Nothing ever writes to this FIFO. A plain blocking open for reading would wait for a writer,
  // and the test would hang instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string theirs = dir.File("NODE3.4242.map");
  WriteFileBytes(theirs, FormatHandOff(CadetTraining()));
  ASSERT_EQ(::chown(theirs.c_str(), neighbour->uid, neighbour->gid), 0);

  EXPECT_EQ(ReadingSays(link), "75 cannot open " + link + ": it is a symbolic link");
  EXPECT_EQ(ReadingSays(fifo), "75 cannot open " + fifo + ": it is a FIFO, not a regular file");
  EXPECT_EQ(ReadingSays(theirs), "75 cannot open " + theirs + ": it belongs to another user (uid " +
                                     std::to_string(neighbour->uid) + ")");
  EXPECT_EQ(ReadingSays(real), "read");
}

TEST(ParseHandOff, FileThatEndsEarlyIsErrorSixtyTwo) {
  const std::string whole = FormatHandOff(CadetTraining());
  // Cell lines hold bare numbers, so the first double quote marks the start of the item line.
  const std::size_t itemLine = whole.find('"');
  // The cuts leave no bytes, one cell line ("100" and its line end), about half the cells, all
  // cells but no items, three items, and ten of the eleven items.
  const std::size_t cuts[] = {
      0, 5, itemLine / 2, itemLine, whole.find(",4,2,"), whole.rfind(",\"U.S.S.")};
  for (std::size_t cut : cuts) {
    try {
      ParseHandOff(whole.substr(0, cut));
      // ADD_FAILURE lets the loop go on to the remaining cuts, where FAIL would end the test at
      // the first.
      ADD_FAILURE() << "no failure when cut at " << cut;
    } catch (const RuntimeFailure& failure) {
      EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END) << cut;
    }
  }
}

TEST(ParseHandOff, IgnoresWhatFollowsTheLastItemAndReadsTheFileWithoutItsClosingLine) {
  const std::string whole = FormatHandOff(CadetTraining());
  // The closing line is three bytes, "\r\r\n". ReadHandOffFile refuses a file without it, but
  // ParseHandOff does not need it.
  const std::string withoutClosingLine = whole.substr(0, whole.size() - 3);
  EXPECT_EQ(ParseHandOff(withoutClosingLine), CadetTraining());
  EXPECT_EQ(ParseHandOff(whole + "extra,\"items\"\r\n"), CadetTraining());
}

TEST(ParseHandOff, NonNumericNumbersReadAsZeroAndHugeOnesStopAtTheSixteenBitEnds) {
  std::string bytes = FormatHandOff(CadetTraining());
  bytes.replace(0, 3, "abc");  // cell (0, 0)
  // The nine characters of ",4,2,150," give way to one word and two numbers beyond 16 bits. They
  // must stop at the ends and not wrap: 99999 cut to 16 bits would read as -31073, not 32767.
  bytes.replace(bytes.find(",4,2,150,"), 9, ",x,99999,-99999,");
  const HandOff handOff = ParseHandOff(bytes);
  EXPECT_EQ(handOff.sectorMap[0][0], 0);
  // The neighbouring cell shows that a bad number uses up its own line and no more; the rank name
  // below shows the same for the items.
  EXPECT_EQ(handOff.sectorMap[0][1], CELL_BOUNDARY);
  EXPECT_EQ(handOff.mission.enemyFireChance, 0);
  EXPECT_EQ(handOff.mission.enemyHitChance, 32767);
  EXPECT_EQ(handOff.mission.totalTurns, -32768);
  EXPECT_EQ(handOff.mission.rankName, "Cadet ");
}

}  // namespace
}  // namespace vyndar
