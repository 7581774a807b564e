/*
 * Runs the league import against real files. Each fixture test works in its own temporary
 * directory, writes league.cfg, drops signed records into in/ as a mailer would, and imports. The
 * checks then look at what is left on disk, at the returned counts and at the report texts. League
 * paths are relative, so the change of current directory is what keeps the tests apart. The last
 * test uses no fixture and follows one report into the error log.
 */
#include "game/league_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/league_record.h"
#include "game/league_table.h"
#include "tests/game/league_test_support.h"

namespace vyndar {
namespace {

namespace fs = std::filesystem;
using testing::AdaAtNorthernRelay;
using testing::CurrentDirectory;
using testing::FilesIn;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::TestKey;
using testing::WriteFileBytes;
using testing::WriteSettings;

using Names = std::vector<std::string>;

const LocalTime NOW{2027, 3, 4, 9, 5, 7};

// Overrides the fields that tell records apart. League, rank, ship, mission and completed stay as
// in Ada's record, which is why the list row for Cy Moor reads Captain and Yes.
LeagueRecord From(const std::string& board, uint32_t sequence, const std::string& player,
                  int16_t score) {
  LeagueRecord record = AdaAtNorthernRelay();
  record.board = board;
  record.boardName = board + " BBS";
  record.sequence = sequence;
  record.player = player;
  record.score = score;
  return record;
}

// The settings written by the tests carry the same key, so a record from here passes the mac check
// if left unchanged, and a refusal must have another cause.
std::string Signed(const LeagueRecord& record) {
  const LeagueKey key = TestKey();
  return FormatLeagueRecord(record, &key);
}

class LeagueImportTest : public ::testing::Test {
 protected:
  // Member initializers run before this body, so the current directory is already the temporary
  // one and the folders land there.
  LeagueImportTest() {
    for (const char* folder : {"in", "out", "to-nrelay", "to-dusk"}) fs::create_directory(folder);
  }

  void Receive(const std::string& name, const std::string& bytes) {
    WriteFileBytes("in/" + name, bytes);
  }
  // Reads league.cfg afresh on each call and dereferences the result unchecked, so WriteSettings
  // must have run first.
  LeagueImportCounts Import() {
    return ImportLeagueRecords(*ReadLeagueSettings(), NOW,
                               [this](const std::string& text) { reports.push_back(text); });
  }
  std::vector<std::string> TablePlayers() {
    std::vector<std::string> players;
    for (const LeagueRecord& record : ReadLeagueTable().Best(LEAGUE_TABLE_PLACES)) {
      players.push_back(record.board + ":" + record.player + ":" + std::to_string(record.score));
    }
    return players;
  }

  // Must stay declared before inDir, which takes its path. Members are destroyed in reverse order,
  // so inDir is gone before the directory is.
  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
  std::vector<std::string> reports;
};

TEST_F(LeagueImportTest, GoodRecordsCountOnceAndEverythingElseIsReportedAndMovedAside) {
  WriteSettings(testing::MEMBER_SETTINGS);
  const std::string dusk = Signed(From("dusk", 1, "Bo Lind", 700));
  Receive("dusk-00000001.vdr", dusk);
  Receive("dusk-00000001.vdr.1", dusk);  // the mailer's second copy
  Receive("rimhub-00000003.vdr", Signed(From("rimhub", 3, "Cy Moor", 900)));
  std::string changed = Signed(From("dusk", 2, "Bo Lind", 100));
  changed.replace(changed.find("score=100"), 9, "score=999");
  Receive("dusk-00000002.vdr", changed);
  // Signed with the right key, so the league name is the one thing wrong with it.
  LeagueRecord otherLeague = From("far", 1, "Di Rowe", 5000);
  otherLeague.league = "Inner Core";
  Receive("far-00000001.vdr", Signed(otherLeague));
  // Neither this name nor the next is a record's: one has another ending, the other starts with a
  // dot and ends in .tmp. Both must stay in in/, uncounted.
  Receive("0000abcd.pkt", "mail for the tosser");
  Receive(".dusk-00000003.vdr.4711.tmp", "half a record");

  const LeagueImportCounts counts = Import();
  // Of the seven files, dusk 1 and rimhub 3 are new, the copy ending in .1 is known, the altered
  // and the foreign record are refused, and two are passed over.
  EXPECT_EQ(counts.added, 2);
  EXPECT_EQ(counts.known, 1);
  EXPECT_EQ(counts.refused, 2);
  EXPECT_EQ(TablePlayers(), (Names{"rimhub:Cy Moor:900", "dusk:Bo Lind:700"}));
  EXPECT_EQ(FilesIn("in"), (Names{".dusk-00000003.vdr.4711.tmp", "0000abcd.pkt"}));
  EXPECT_EQ(FilesIn("league/refused"), (Names{"dusk-00000002.vdr", "far-00000001.vdr"}));
  EXPECT_EQ(ReadFileBytes("league/refused/dusk-00000002.vdr"), changed);
  EXPECT_EQ(reports,
            (Names{"dusk-00000002.vdr refused: it has a mac that does not match: not written with "
                   "this league's key, or changed on the way; moved to "
                   "league/refused/dusk-00000002.vdr",
                   "far-00000001.vdr refused: it belongs to the league \"Inner Core\", not \"Outer "
                   "Rim\"; moved to league/refused/far-00000001.vdr"}));
  const std::string list = ReadFileBytes("LEAGUE.LST");
  EXPECT_NE(list.find("  1 . Captain Cy Moor               rimhub BBS               Yes     900 "),
            std::string::npos)
      << list;
  // A member sends nothing on.
  EXPECT_EQ(counts.sentOn, 0);
  EXPECT_TRUE(FilesIn("out").empty());
}

TEST_F(LeagueImportTest, ARecordReceivedAgainLaterChangesNothing) {
  WriteSettings(testing::MEMBER_SETTINGS);
  const std::string dusk = Signed(From("dusk", 1, "Bo Lind", 700));
  Receive("dusk-00000001.vdr", dusk);
  Import();
  const std::string table = ReadFileBytes("league/table");
  const std::string list = ReadFileBytes("LEAGUE.LST");

  Receive("dusk-00000001.vdr", dusk);
  // The time differs from NOW on purpose: the list's header shows when it was updated, so a
  // needless rewrite would change LEAGUE.LST and fail the comparison below.
  const LeagueImportCounts counts = ImportLeagueRecords(
      *ReadLeagueSettings(), LocalTime{2027, 5, 6, 7, 8, 9}, [](const std::string&) {});
  EXPECT_EQ(counts.added, 0);
  EXPECT_EQ(counts.known, 1);
  EXPECT_EQ(ReadFileBytes("league/table"), table);
  EXPECT_EQ(ReadFileBytes("LEAGUE.LST"), list);
  EXPECT_TRUE(FilesIn("in").empty());
}

TEST_F(LeagueImportTest, TheHubSendsEachNewRecordUnchangedToEveryOtherMember) {
  WriteSettings(testing::HUB_SETTINGS);
  const std::string fromNrelay = Signed(From("nrelay", 1, "Ada Quinn", 4120));
  Receive("nrelay-00000001.vdr", fromNrelay);
  const LeagueImportCounts counts = Import();
  EXPECT_EQ(counts.added, 1);
  // The hub has two members, nrelay and dusk. The record came from nrelay, so one copy goes out.
  EXPECT_EQ(counts.sentOn, 1);
  EXPECT_EQ(FilesIn("to-dusk"), (Names{"nrelay-00000001.vdr"}));
  EXPECT_EQ(ReadFileBytes("to-dusk/nrelay-00000001.vdr"), fromNrelay);
  EXPECT_TRUE(FilesIn("to-nrelay").empty());

  // The mailer has sent it; the same record arriving again goes nowhere.
  fs::remove("to-dusk/nrelay-00000001.vdr");
  Receive("nrelay-00000001.vdr", fromNrelay);
  EXPECT_EQ(Import().sentOn, 0);
  EXPECT_TRUE(FilesIn("to-dusk").empty());
}

TEST_F(LeagueImportTest, ARecordForAFolderThatIsNotThereWaitsAndGoesWithTheNextImport) {
  WriteSettings(testing::HUB_SETTINGS);
  fs::remove("to-dusk");
  const std::string fromNrelay = Signed(From("nrelay", 1, "Ada Quinn", 4120));
  Receive("nrelay-00000001.vdr", fromNrelay);
  Import();
  EXPECT_EQ(FilesIn("league/pending/member-dusk"), (Names{"nrelay-00000001.vdr"}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].find("nrelay-00000001.vdr waits in league/pending/member-dusk: "), 0u)
      << reports[0];

  fs::create_directory("to-dusk");
  // Nothing new has been received, so a waiting record alone is enough to make an import due. Once
  // it is sent, the last check finds nothing due.
  ASSERT_TRUE(LeagueImportDue(*ReadLeagueSettings()));
  EXPECT_EQ(Import().waitingSent, 1);
  EXPECT_EQ(ReadFileBytes("to-dusk/nrelay-00000001.vdr"), fromNrelay);
  EXPECT_TRUE(FilesIn("league/pending/member-dusk").empty());
  EXPECT_FALSE(LeagueImportDue(*ReadLeagueSettings()));
}

TEST_F(LeagueImportTest, ARecordUnderThisBoardsIdThatItNeverWroteIsRefused) {
  WriteSettings(testing::MEMBER_SETTINGS);
  // The mac is valid, so the board id is what gives the record away: nrelay is this board, and it
  // has written nothing yet.
  Receive("nrelay-00000001.vdr", Signed(From("nrelay", 1, "Impostor", 9000)));
  EXPECT_EQ(Import().refused, 1);
  EXPECT_EQ(reports.at(0).find("nrelay-00000001.vdr refused: it carries this board's id nrelay "
                               "but was not written here"),
            0u)
      << reports.at(0);
  EXPECT_TRUE(TablePlayers().empty());
}

TEST_F(LeagueImportTest, LinksOversizedFilesAndHostileNamesAreRefusedAndReportedPrintably) {
  WriteSettings(testing::MEMBER_SETTINGS);
  WriteFileBytes("secret", "not for the league");
  // The target is relative to in/ and so names the file written above. The import must move the
  // link itself and leave that file alone.
  fs::create_symlink("../secret", "in/link-00000001.vdr");
  Receive("big-00000001.vdr", std::string(5000, 'x'));
  Receive("x\x1b[2J-00000001.vdr", "Vyndar Dralhune league record 1\n");
  EXPECT_EQ(Import().refused, 3);
  // Reports come in name order (big, link, x), not in order of arrival. The callback gets the raw
  // escape byte; ReportToErrorLog is where it becomes printable.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].find("big-00000001.vdr refused: it is larger than 1024 bytes"), 0u);
  EXPECT_EQ(reports[1].find("link-00000001.vdr refused: it is a symbolic link"), 0u);
  EXPECT_EQ(reports[2].find("x\x1b[2J-00000001.vdr refused: it ends before its last field"), 0u);
  EXPECT_TRUE(fs::is_symlink("league/refused/link-00000001.vdr"));
  EXPECT_EQ(ReadFileBytes("secret"), "not for the league");
  EXPECT_TRUE(FilesIn("in").empty());
}

TEST_F(LeagueImportTest, ATableThatDoesNotReadStopsTheImportWithEveryFileLeftWhereItWas) {
  WriteSettings(testing::MEMBER_SETTINGS);
  fs::create_directory("league");
  WriteFileBytes("league/table", "not a table\n");
  Receive("dusk-00000001.vdr", Signed(From("dusk", 1, "Bo Lind", 700)));
  // The failure must come before a file leaves in/ and before the table is rewritten; otherwise
  // records would be gone without having been counted.
  EXPECT_THROW(Import(), LeagueError);
  EXPECT_EQ(FilesIn("in"), (Names{"dusk-00000001.vdr"}));
  EXPECT_EQ(ReadFileBytes("league/table"), "not a table\n");
}

TEST_F(LeagueImportTest, TheStartOfTheFrontEndImportsWhatCameAndReportsWhatIsWrong) {
  // No league: nothing happens at all.
  ImportLeagueRecordsIfDue(NOW, [this](const std::string& text) { reports.push_back(text); });
  EXPECT_FALSE(fs::exists("league"));
  EXPECT_FALSE(fs::exists("LEAGUE.LST"));

  WriteSettings("league = Outer Rim\nboard = nrelay\n");
  ImportLeagueRecordsIfDue(NOW, [this](const std::string& text) { reports.push_back(text); });
  // One entry in all: the call without league.cfg added none, and a faulty league.cfg is reported,
  // not thrown.
  EXPECT_EQ(reports, (Names{"league.cfg: \"inbound\" is not set"}));

  WriteSettings(testing::MEMBER_SETTINGS);
  Receive("dusk-00000001.vdr", Signed(From("dusk", 1, "Bo Lind", 700)));
  ImportLeagueRecordsIfDue(NOW, [this](const std::string& text) { reports.push_back(text); });
  EXPECT_EQ(TablePlayers(), (Names{"dusk:Bo Lind:700"}));
}

TEST_F(LeagueImportTest, AnImportTakesAtMostTheFilesItIsAllowedAndTheRestWait) {
  WriteSettings(testing::MEMBER_SETTINGS);
  for (uint32_t sequence = 1; sequence <= 3; ++sequence) {
    Receive(LeagueRecordFileName("dusk", sequence),
            Signed(From("dusk", sequence, "Bo " + std::to_string(sequence), 700)));
  }
  // The last argument caps the files taken in one import. Names are taken in order, so 1 and 2 go
  // in and 3 waits for the next call.
  const LeagueImportCounts counts = ImportLeagueRecords(
      *ReadLeagueSettings(), NOW, [](const std::string&) {}, 2);
  EXPECT_EQ(counts.added, 2);
  EXPECT_EQ(FilesIn("in"), (Names{"dusk-00000003.vdr"}));
  EXPECT_EQ(Import().added, 1);
}

TEST(LeagueErrorLogTest, ReportsGoToTheErrorLogPrintably) {
  TempDir dir;
  CurrentDirectory inDir(dir.Path());
  struct : Clock {
    LocalTime Now() override { return {2027, 3, 4, 9, 5, 7}; }
    int64_t MillisecondsNow() override { return 0; }
    int64_t MonotonicMilliseconds() override { return 0; }
    bool WaitForInput(std::span<const int>, int) override { return false; }
  } clock;
  ReportToErrorLog(clock)("x\x1b[2J.vdr refused");
  // The escape byte turns into a question mark while the printable [2J stays. The time is added as
  // month-day-year, and the line ends in CR LF.
  EXPECT_EQ(ReadFileBytes("VOZIZO.ERR"), "League: x?[2J.vdr refused ON 03-04-2027 AT 09:05:07\r\n");
}

}  // namespace
}  // namespace vyndar
