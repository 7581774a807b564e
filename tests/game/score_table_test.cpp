/*
 * Checks the score table's bytes, the rules for entering a result, the text of the hall-of-fame
 * list and the way both files are found, read and written. The in-memory tests build a table,
 * mostly with Stored, run it through one of the functions and compare exact bytes or fields. The
 * file tests work in a temporary current directory, because the functions are given bare file
 * names. Where a call takes a number such as 190 or 191, the tests expect a failure to carry it
 * back as its location().
 */
#include "game/score_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::CurrentDirectory;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

const std::string CRLF = "\r\n";
const std::string ESC = "\x1b";

std::string Blanks(int count) { return std::string(count, ' '); }

// Cuts at each CR LF and drops the pair: "a\r\nb\r\n" gives "a" and "b", with start ending at 6,
// the size. Bytes after the last pair fail the test and are not in the result; empty input gives
// no lines and passes.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find(CRLF, start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // EXPECT, not ASSERT: a fatal gtest assertion returns without a value, so it does not compile in
  // a function that returns one.
  EXPECT_EQ(start, bytes.size()) << "bytes after the last line end";
  return lines;
}

// A stored table: the given places first, the rest as written empty.
ScoreTable Stored(const std::vector<ScoreEntry>& first) {
  ScoreTable table;
  table.hallOfFameFile = "HISCORES.LST";
  // A place read from a file carries the name "None", so the filler uses it too; otherwise a table
  // written and read back would not compare equal.
  for (ScoreEntry& entry : table.places) entry = {0, "None", "", ""};
  // The index is not checked against the table, so a caller may pass at most as many entries as
  // there are places.
  for (std::size_t i = 0; i < first.size(); ++i) table.places[i] = first[i];
  return table;
}

std::vector<std::string> Names(const ScoreTable& table) {
  std::vector<std::string> names;
  for (const ScoreEntry& entry : table.places) names.push_back(entry.name);
  return names;
}

std::vector<int> Scores(const ScoreTable& table) {
  std::vector<int> scores;
  for (const ScoreEntry& entry : table.places) scores.push_back(entry.score);
  return scores;
}

// Month, day, hour, minute and second all have one digit, so the expected 03-04-2027 and 09:05:07
// show the padding with zeros.
const LocalTime WRITTEN{2027, 3, 4, 9, 5, 7};

// ---- Mscore.dat ----

TEST(FormatScoreTable, AFreshTableHasTheDefaultListAndTenNonePlaces) {
  // The table is given neither a list name nor any place, so everything expected here comes from
  // the defaults.
  std::string expected = "\"HISCORES.LST\"\r\n";
  for (int i = 0; i < 10; ++i) expected += "0,\"None\",\"\",\"\"\r\n";
  EXPECT_EQ(FormatScoreTable(ScoreTable{}), expected);
}

TEST(FormatScoreTable, WritesNumbersWithoutBlanksAndTextsQuoted) {
  // "No " is padded to the three characters of "Yes", and the blank has to survive inside the
  // quotes.
  ScoreTable table = Stored({{2500, "Captain Jane Doe", "U.S.S. Kestrel", "Yes"},
                             {-100, "Cadet Bob", "U.S.S. Tern", "No "}});
  table.hallOfFameFile = "HALL.ANS";
  const std::vector<std::string> lines = SplitCrLf(FormatScoreTable(table));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "\"HALL.ANS\"");
  EXPECT_EQ(lines[1], "2500,\"Captain Jane Doe\",\"U.S.S. Kestrel\",\"Yes\"");
  EXPECT_EQ(lines[2], "-100,\"Cadet Bob\",\"U.S.S. Tern\",\"No \"");
  EXPECT_EQ(lines[10], "0,\"None\",\"\",\"\"");
}

TEST(FormatScoreTable, ADoubleQuoteInANameOrShipIsStoredAsASingleQuote) {
  const ScoreTable table = Stored({{700, "Captain Jo \"Ace\" Kim", "U.S.S. \"X\"", "No "}});
  const std::vector<std::string> lines = SplitCrLf(FormatScoreTable(table));
  EXPECT_EQ(lines[1], "700,\"Captain Jo 'Ace' Kim\",\"U.S.S. 'X'\",\"No \"");
  // And the table reads back whole: the quote did not end the item.
  const ScoreTable back = ParseScoreTable(FormatScoreTable(table), 1);
  EXPECT_EQ(back.places[0].name, "Captain Jo 'Ace' Kim");
  // A name ended early by its quote would shift the items that follow, so the next place is
  // checked as well.
  EXPECT_EQ(back.places[1].name, "None");
}

TEST(ParseScoreTable, ReadsBackWhatWasWritten) {
  // The texts hold what a careless reader would lose: a comma inside the quotes, and blanks at
  // both ends of a name.
  ScoreTable table = Stored({{2500, "Captain Smith, Jr.", "U.S.S. Kestrel", "Yes"},
                             {-5, "  Ensign Lee ", "U.S.S. Tern", "No "}});
  table.hallOfFameFile = "OTHER.LST";
  EXPECT_EQ(ParseScoreTable(FormatScoreTable(table), 1), table);
}

TEST(ParseScoreTable, ScoresBeyondSixteenBitsStopAtTheEnds) {
  // Cut to sixteen bits, 40000 would wrap to -25536 and -40000 to 25536, which would turn the
  // ranking round; the nearest end of the range is expected instead.
  std::string bytes = "\"HISCORES.LST\"\r\n40000,\"A\",\"\",\"\"\r\n-40000,\"B\",\"\",\"\"\r\n";
  // Eight more places make ten, as ParseScoreTable throws on fewer.
  for (int i = 0; i < 8; ++i) bytes += "0,\"None\",\"\",\"\"\r\n";
  const ScoreTable table = ParseScoreTable(bytes, 1);
  EXPECT_EQ(table.places[0].score, 32767);
  EXPECT_EQ(table.places[1].score, -32768);
}

// A table that does not read whole keeps the places that read, in their
// order; the places missing are empty, and one line tells what was wrong.
TEST(ReadScoreTableBytes, KeepsThePlacesThatReadAndSaysWhatDidNot) {
  const std::string ann = "3000,\"Captain Ann\",\"U.S.S. Old\",\"Yes\"\r\n";
  const std::string bea = "2000,\"Captain Bea\",\"U.S.S. Bee\",\"No \"\r\n";
  const std::string list = "\"HISCORES.LST\"\r\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
    std::optional<std::string> problem;
  } cases[] = {
      {"two places",
       list + ann + bea,
       {"Captain Ann", "Captain Bea"},
       "Mscore.dat holds 2 places of 10; the missing places are empty"},
      {"a line that is no place",
       list + ann + "\x01\x02 junk\r\n" + bea,
       {"Captain Ann", "Captain Bea"},
       "Mscore.dat holds 2 places of 10 (line 3 does not read); the missing places are empty"},
      {"places of three items, an empty line between",
       list + "5,\"A\",\"B\"\r\n\r\n" + ann + "\"x\",\"y\",\"z\",\"w\"\r\n",
       {"Captain Ann"},
       "Mscore.dat holds 1 places of 10 (lines 2, 5 do not read); the missing places are empty"},
      {"an unclosed quote stays in its line",
       list + "10,\"Open\r\n" + ann,
       {"Captain Ann"},
       "Mscore.dat holds 1 places of 10 (line 2 does not read); the missing places are empty"},
      {"nothing", "", {}, "Mscore.dat holds 0 places of 10; the missing places are empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScoreTableReading reading = ReadScoreTableBytes(c.bytes, "Mscore.dat");
    std::vector<std::string> names = c.names;
    // Missing places are expected with an empty name, not with "None", so a place that was never
    // read can be told from one stored as empty.
    names.resize(SCORE_PLACES, "");
    EXPECT_EQ(Names(reading.table), names);
    EXPECT_EQ(reading.problem, c.problem);
  }
  // Ten places that read leave no problem to report, even though all of them hold the same name.
  std::string whole = list;
  for (int place = 0; place < SCORE_PLACES; ++place) whole += ann;
  EXPECT_EQ(ReadScoreTableBytes(whole, "Mscore.dat").problem, std::nullopt);
}

TEST(ParseScoreTable, FewerThanTenPlacesIsInputPastEnd) {
  std::string bytes = "\"HISCORES.LST\"\r\n";
  for (int i = 0; i < 9; ++i) bytes += "0,\"None\",\"\",\"\"\r\n";
  // The same shortage that ReadScoreTableBytes reports while keeping the places is an exception
  // here. FAIL is reached only if the call returns.
  try {
    ParseScoreTable(bytes, 190);
    FAIL() << "a table of nine places was read";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_INPUT_PAST_END);
    EXPECT_EQ(failure.location(), 190);
  }
}

// ---- Entering a result ----

TEST(EnterResult, AKnownPlayerTakesALowerScoreAndMovesDown) {
  ScoreTable table = Stored({{3000, "Captain Ann", "U.S.S. Old", "Yes"},
                             {2000, "Captain Bea", "U.S.S. Bee", "No "},
                             {1000, "Captain Cy", "U.S.S. Cy", "No "}});
  // The new result replaces Ann's 3000 although it is lower: a place holds the latest score, not
  // the best. Her 500 then sorts below 1000 and above the empty places.
  EnterResult(table, {500, "Captain Ann", "U.S.S. New", "No "});
  EXPECT_EQ(Scores(table), (std::vector<int>{2000, 1000, 500, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(table.places[2], (ScoreEntry{500, "Captain Ann", "U.S.S. New", "No "}));
}

TEST(EnterResult, TheSameCallerAtAnotherRankGetsASecondPlace) {
  ScoreTable table = Stored({{1500, "Captain Jane Doe", "U.S.S. Kestrel", "Yes"}});
  // The rank is part of the name, so the two names differ and the first place stays untouched. The
  // 700 enters because it beats the 0 of the last place.
  EnterResult(table, {700, "Commodore Jane Doe", "U.S.S. Osprey", "No "});
  EXPECT_EQ(table.places[0].name, "Captain Jane Doe");
  EXPECT_EQ(table.places[0].score, 1500);
  EXPECT_EQ(table.places[1], (ScoreEntry{700, "Commodore Jane Doe", "U.S.S. Osprey", "No "}));
}

TEST(EnterResult, ANameIsComparedExactlyWithCase) {
  ScoreTable table = Stored({{1500, "Captain Jane Doe", "U.S.S. Kestrel", "Yes"}});
  EnterResult(table, {900, "Captain JANE DOE", "U.S.S. Kestrel", "No "});
  EXPECT_EQ(Names(table)[0], "Captain Jane Doe");
  EXPECT_EQ(Names(table)[1], "Captain JANE DOE");
}

TEST(EnterResult, ANewcomerMustBeatTheTenthPlace) {
  // Scores run from 1000 for P1 down to 100 for P10, so the bar is 100: a tie with it stays out
  // and 101 gets in.
  std::vector<ScoreEntry> full;
  for (int i = 0; i < 10; ++i)
    full.push_back({static_cast<int16_t>(1000 - 100 * i), "P" + std::to_string(i + 1), "S", "No "});
  const struct {
    int16_t score;
    bool enters;
  } cases[] = {{100, false}, {101, true}, {50, false}};
  for (const auto& c : cases) {
    // EnterResult changes the table it is given, so each case starts from a new one.
    ScoreTable table = Stored(full);
    EnterResult(table, {c.score, "Newcomer", "U.S.S. New", "Yes"});
    const bool entered = table.places[9].name == "Newcomer";
    EXPECT_EQ(entered, c.enters) << c.score;
    // Even the 101 stays below P9's 200; a newcomer pushes out the tenth place and no other.
    EXPECT_EQ(table.places[8].name, "P9") << c.score;
    EXPECT_EQ(table.places[9].name, c.enters ? "Newcomer" : "P10") << c.score;
  }
}

TEST(EnterResult, EqualScoresKeepTheirOrderSoANewcomerGoesBelow) {
  ScoreTable table = Stored({{300, "A", "", "No "}, {200, "B", "", "No "}, {100, "C", "", "No "}});
  // D passes C's 100 but not B's 200, so it lands between them.
  EnterResult(table, {200, "D", "", "No "});
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A", "B", "D", "C", "None", "None", "None",
                                                    "None", "None", "None"}));

  // A known player lowered to a tie stays above the places it ties with.
  table = Stored({{300, "A", "", "No "}, {200, "B", "", "No "}, {200, "C", "", "No "}});
  EnterResult(table, {200, "A", "", "No "});
  EXPECT_EQ(Names(table)[0], "A");
  EXPECT_EQ(Names(table)[1], "B");
  EXPECT_EQ(Names(table)[2], "C");
}

TEST(EnterResult, EveryPlaceOfTheNameIsUpdatedButOnlyTheLastTakesTheDoneField) {
  ScoreTable table =
      Stored({{900, "Captain Al", "Old One", "No "}, {800, "Captain Al", "Old Two", "No "}});
  // Both places take 1200 and the new ship, and the tie keeps them in order. The first still says
  // "No " from before; only the second says "Yes".
  EnterResult(table, {1200, "Captain Al", "U.S.S. New", "Yes"});
  EXPECT_EQ(table.places[0], (ScoreEntry{1200, "Captain Al", "U.S.S. New", "No "}));
  EXPECT_EQ(table.places[1], (ScoreEntry{1200, "Captain Al", "U.S.S. New", "Yes"}));
}

// ---- The hall-of-fame list ----

TEST(FormatHallOfFame, AFreshTableGivesTheWholeListWithTenNonePlaces) {
  const std::string rule = ESC + "[33;1m" + Blanks(2) + std::string(75, '\xDF');
  // Six heading lines come first, so place 1 is at index 6 and place 10 at index 15.
  std::vector<std::string> lines = {
      ESC + "[34;1m" + Blanks(20) + "V Y N D A R   D R A L H U N E",
      ESC + "[36;1m" + Blanks(25) + "Updated 03-04-2027 at 09:05:07",
      rule,
      ESC + "[34;1m",
      Blanks(10) + "Name" + Blanks(30) + "Ship" + Blanks(10) + "Mission" + Blanks(3) + "Score",
      Blanks(58) + "Complete?" + ESC + "[37;1m",
  };
  for (int place = 1; place <= 9; ++place) {
    // The blanks are the rest of three columns: 36 for the name less the 4 of "None", 19 for the
    // ship and 7 for the mission. The score has a blank where a minus sign would stand, and one
    // after it.
    lines.push_back("  " + std::to_string(place) + " . None" + Blanks(32 + 19 + 7) + " 0 ");
  }
  // The place number is not padded, so the second digit of 10 moves the whole line one column to
  // the right.
  lines.push_back("  10 . None" + Blanks(32 + 19 + 7) + " 0 ");
  lines.insert(lines.end(), {"", rule, ESC + "[37;1m"});
  std::string expected;
  for (const std::string& line : lines) expected += line + CRLF;

  EXPECT_EQ(FormatHallOfFame(ScoreTable{}, WRITTEN), expected);
  EXPECT_EQ(lines[15].size(), lines[14].size() + 1);  // place 10 against place 9
}

TEST(FormatHallOfFame, APlaceLineHasItsColumnsAndPlaceTenIsOneLonger) {
  ScoreTable table = Stored({});
  table.places[0] = {2500, "Captain Jane Doe", "U.S.S. Kestrel", "Yes"};
  table.places[9] = {-100, "Cadet Bob", "U.S.S. Tern", "No "};
  const std::vector<std::string> lines = SplitCrLf(FormatHallOfFame(table, WRITTEN));
  // Six heading lines, ten places and three closing lines.
  ASSERT_EQ(lines.size(), 19u);
  // The columns add up as 16 + 20 = 36 for the name, 14 + 5 = 19 for the ship and 3 + 4 = 7 for
  // the mission.
  EXPECT_EQ(lines[6], "  1 . Captain Jane Doe" + Blanks(20) + "U.S.S. Kestrel" + Blanks(5) + "Yes" +
                          Blanks(4) + " 2500 ");
  EXPECT_EQ(lines[15], "  10 . Cadet Bob" + Blanks(27) + "U.S.S. Tern" + Blanks(8) + "No " +
                           Blanks(4) + "-100 ");
}

TEST(FormatHallOfFame, ANameLongerThanItsColumnIsCutInTheListOnly) {
  const std::string longName = "Commodore " + std::string(30, 'x');  // 40 characters
  const ScoreTable table = Stored({{900, longName, "U.S.S. Kestrel", "No "}});
  const std::vector<std::string> lines = SplitCrLf(FormatHallOfFame(table, WRITTEN));
  // A name of 36 characters or more fills its column, so the ship follows without a blank between
  // them.
  EXPECT_EQ(lines[6], "  1 . " + longName.substr(0, 36) + "U.S.S. Kestrel" + Blanks(5) + "No " +
                          Blanks(4) + " 900 ");
  EXPECT_EQ(SplitCrLf(FormatScoreTable(table))[1],
            "900,\"" + longName + "\",\"U.S.S. Kestrel\",\"No \"");
}

// ---- The files ----

class ScoreFilesTest : public ::testing::Test {
 protected:
  // The order of these two members matters: inDir is built from dir's path, and members are
  // destroyed in reverse, so inDir goes before the directory object it relies on.
  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
};

TEST_F(ScoreFilesTest, TheTableIsFoundWhateverTheCaseOfItsName) {
  EXPECT_EQ(FindScoreTable(), std::nullopt);
  WriteFileBytes("MSCORE.DAT", "x");
  EXPECT_EQ(FindScoreTable(), "MSCORE.DAT");
  // Linux file names differ by case, so both files exist now, and the exact spelling is preferred.
  WriteFileBytes("Mscore.dat", "x");
  EXPECT_EQ(FindScoreTable(), "Mscore.dat");
}

TEST_F(ScoreFilesTest, TheListNameIsTheTablesFirstValue) {
  WriteFileBytes("Mscore.dat", "\"lists/HALL.ANS\"\r\n0,\"None\",\"\",\"\"\r\n");
  // The name comes back as stored, path and all; ListFileFor decides whether it may be used. One
  // place after it is enough, since the ten are not needed for this.
  EXPECT_EQ(ReadHallOfFameName("Mscore.dat", 210), "lists/HALL.ANS");
  WriteFileBytes("Mscore.dat", "");
  // An empty table is no failure, unlike a missing one: it gives an empty name, which ListFileFor
  // turns into HISCORES.LST.
  EXPECT_EQ(ReadHallOfFameName("Mscore.dat", 210), "");
  try {
    ReadHallOfFameName("missing.dat", 210);
    FAIL() << "a missing table was read";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_FILE_NOT_FOUND);
  }
}

// The list's name is taken from the table, which whoever may write the
// game directory can edit: only a file of the game directory itself is
// ever written (or shown); anything else stands for HISCORES.LST.
TEST_F(ScoreFilesTest, TheListGoesOnlyToAPlainFileNameOfTheGameDirectory) {
  // An empty name falls back without a problem, while a refused one is reported. The last name is
  // 256 bytes, one more than Linux file systems usually take.
  const struct {
    std::string stored;
    std::string written;
    bool problem;
  } cases[] = {
      {"HALL.ANS", "HALL.ANS", false},
      {"", "HISCORES.LST", false},
      {"/etc/passwd", "HISCORES.LST", true},
      {"../x", "HISCORES.LST", true},
      {"lists/HALL.ANS", "HISCORES.LST", true},
      {"..", "HISCORES.LST", true},
      {".", "HISCORES.LST", true},
      {"a\x1b]0;x\x07", "HISCORES.LST", true},
      {std::string(256, 'x'), "HISCORES.LST", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const ListFile list = ListFileFor(c.stored);
    EXPECT_EQ(list.name, c.written);
    EXPECT_EQ(list.problem.has_value(), c.problem);
    if (list.problem) {
      EXPECT_EQ(*list.problem, "Mscore.dat names the list \"" + c.stored +
                                   "\", which is no file name of the game directory: "
                                   "HISCORES.LST is used instead");
    }

    // The folder exists so that a write to lists/HALL.ANS could succeed and be noticed, instead of
    // failing for want of a directory.
    std::filesystem::create_directory("lists");
    ScoreTable table = Stored({{2500, "Captain Jane Doe", "U.S.S. Kestrel", "Yes"}});
    // The table keeps the name as stored, so both writers have to apply the fallback themselves.
    table.hallOfFameFile = c.stored;
    EXPECT_FALSE(WriteHallOfFame(table, WRITTEN, 191));
    EXPECT_FALSE(WriteScoreTable("Mscore.dat", table, 190));
    EXPECT_EQ(ReadFileBytes(c.written), FormatHallOfFame(table, WRITTEN));
    // The table is saved with the name really used, so a refused name does not come back at the
    // next reading.
    EXPECT_EQ(ReadHallOfFameName("Mscore.dat", 190), c.written);
    std::vector<std::string> files;
    // The search goes into subfolders, so a list written inside lists/ would show up as an extra
    // name. Directory order is unspecified, hence the sorting below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
      files.push_back(entry.path().filename().string());
    }
    // Emptying the directory keeps one case's files out of the next case's listing.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      std::filesystem::remove_all(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = {c.written, "Mscore.dat", "lists"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
  }
}

TEST_F(ScoreFilesTest, AListThatCannotBeCreatedIsARunTimeFailure) {
  // A directory under the list's name blocks the file even for root, whom permission bits would
  // not stop.
  std::filesystem::create_directory("HALL.ANS");
  ScoreTable table;
  table.hallOfFameFile = "HALL.ANS";
  try {
    (void)WriteHallOfFame(table, WRITTEN, 191);
    FAIL() << "the list was written";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_PATH_ACCESS);
    EXPECT_EQ(failure.location(), 191);
  }
}

// A table of gigabytes is read only as far as a table can go.
TEST_F(ScoreFilesTest, AHugeTableIsReadOnlyUpToItsCap) {
  std::string table = "\"HISCORES.LST\"\r\n";
  for (int place = 0; place < SCORE_PLACES; ++place) table += "0,\"None\",\"\",\"\"\r\n";
  WriteFileBytes("Mscore.dat", table);
  // Growing a file with truncate fills it with zero bytes that need not take disk space. The off_t
  // keeps the shift out of int, where 3 << 30 does not fit.
  ASSERT_EQ(::truncate("Mscore.dat", off_t{3} << 30), 0);
  const ScoreTableReading reading = ReadScoreTableFile("Mscore.dat", 190);
  // The list name and ten places take 176 bytes, well inside the cap, so all ten read and only the
  // size is reported.
  EXPECT_EQ(reading.table.places[9].name, "None");
  EXPECT_EQ(reading.problem,
            "Mscore.dat is larger than 16384 bytes, no score table: only its beginning is read");
}

}  // namespace
}  // namespace vyndar
