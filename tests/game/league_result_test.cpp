/*
 * Follows a finished mission from its local score entry to the signed record in the outbound
 * folder. Each test writes league.cfg into a temporary directory, sends one or more results, and
 * checks the record files, the sequence file, the board's own table and the reports. Sequence
 * numbers get the closest look, since a record is known by its board and number and a repeated
 * number would make a new result look old.
 */
#include "game/league_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/league_record.h"
#include "game/league_table.h"
#include "tests/game/league_test_support.h"

namespace vyndar {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::FilesIn;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::TestKey;
using testing::WriteFileBytes;
using testing::WriteSettings;

using Names = std::vector<std::string>;

const LocalTime NOW{2027, 3, 4, 9, 5, 7};

// Jane Doe flew the End Run (mission 3) as a captain and completed it.
const ScoreEntry JANE{
    .score = 3000, .name = "Captain Jane Doe", .ship = "U.S.S. Kestrel", .done = "Yes"};

class LeagueResultTest : public ::testing::Test {
 protected:
  LeagueResultTest() {
    for (const char* folder : {"in", "out", "to-nrelay", "to-dusk"}) fs::create_directory(folder);
  }
  // No settings are passed in: SendLeagueResult finds league.cfg in the current directory, so what
  // a test wrote there decides what happens.
  void Send(const ScoreEntry& result = JANE) {
    SendLeagueResult(result, 3, NOW, [this](const std::string& text) { reports.push_back(text); });
  }
  // JANE as a record: the leading Captain of her name becomes the rank, the rest the player, Yes
  // becomes true, and NOW is written year first.
  LeagueRecord Expected(uint32_t sequence) {
    return {.league = "Outer Rim",
            .board = "nrelay",
            .boardName = "Northern Relay",
            .sequence = sequence,
            .date = "2027-03-04 09:05:07",
            .player = "Jane Doe",
            .rank = "Captain",
            .ship = "U.S.S. Kestrel",
            .mission = 3,
            .score = 3000,
            .completed = true};
  }
  std::string SignedBytes(const LeagueRecord& record) {
    const LeagueKey key = TestKey();
    return FormatLeagueRecord(record, &key);
  }

  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
  std::vector<std::string> reports;
};

TEST_F(LeagueResultTest, EachResultGoesOutOnceUnderTheBoardsNextNumber) {
  WriteSettings(testing::MEMBER_SETTINGS);
  Send();
  Send();
  EXPECT_EQ(FilesIn("out"), (Names{"nrelay-00000001.vdr", "nrelay-00000002.vdr"}));
  EXPECT_EQ(ReadFileBytes("out/nrelay-00000001.vdr"), SignedBytes(Expected(1)));
  EXPECT_EQ(ReadFileBytes("out/nrelay-00000002.vdr"), SignedBytes(Expected(2)));
  // The file holds the next number to use, not the last one used: after 1 and 2 it reads 3.
  EXPECT_EQ(ReadFileBytes("league/sequence"), "3\n");
  // The board's own table and list hold it too, once.
  const LeagueTable table = ReadLeagueTable();
  // Both results have the same player and score, so they share one place, and the later one,
  // number 2, holds it.
  ASSERT_EQ(table.Size(), 1u);
  EXPECT_EQ(table.Best(1)[0], Expected(2));
  EXPECT_NE(ReadFileBytes("LEAGUE.LST").find("  1 . Captain Jane Doe"), std::string::npos);
  EXPECT_TRUE(reports.empty());
}

TEST_F(LeagueResultTest, ALostOrSpoiltSequenceFileNeverMakesANumberComeAgain) {
  WriteSettings(testing::MEMBER_SETTINGS);
  Send();
  Send();
  // With the file gone, counting goes on from the table, whose record has number 2, so the next is
  // 3. A missing file is not reported; the unreadable one further down is.
  fs::remove("league/sequence");
  Send();
  EXPECT_TRUE(fs::exists("out/nrelay-00000003.vdr"));
  WriteFileBytes("league/sequence", "many\n");
  Send();
  EXPECT_TRUE(fs::exists("out/nrelay-00000004.vdr"));
  EXPECT_EQ(reports, (Names{"league/sequence does not hold a sequence number; counting goes on "
                            "from the league table"}));
  EXPECT_EQ(ReadFileBytes("league/sequence"), "5\n");
}

TEST_F(LeagueResultTest, WhileTheOutboundFolderIsAwayRecordsWaitAndThenGoTogether) {
  WriteSettings(testing::MEMBER_SETTINGS);
  fs::remove("out");
  Send();
  EXPECT_EQ(FilesIn("league/pending/outbound"), (Names{"nrelay-00000001.vdr"}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].find("nrelay-00000001.vdr waits in league/pending/outbound: "), 0u)
      << reports[0];

  fs::create_directory("out");
  // Sending a new result also delivers the one that waited, with the number and date it was given
  // at first.
  Send();
  EXPECT_EQ(FilesIn("out"), (Names{"nrelay-00000001.vdr", "nrelay-00000002.vdr"}));
  EXPECT_EQ(ReadFileBytes("out/nrelay-00000001.vdr"), SignedBytes(Expected(1)));
  EXPECT_TRUE(FilesIn("league/pending/outbound").empty());
}

TEST_F(LeagueResultTest, TheHubsOwnResultGoesToEveryMember) {
  WriteSettings(testing::HUB_SETTINGS);
  Send();
  EXPECT_EQ(FilesIn("to-nrelay"), (Names{"rimhub-00000001.vdr"}));
  EXPECT_EQ(FilesIn("to-dusk"), (Names{"rimhub-00000001.vdr"}));
}

TEST_F(LeagueResultTest, TextsFromTheDropFileAreMadeToPassTheReader) {
  WriteSettings(testing::MEMBER_SETTINGS);
  ScoreEntry result = JANE;
  result.name = "Captain Jane \x1b[5m\"JD\" Doe-Fitzwilliam-Montgomery-Smythe";
  result.ship = "U.S.S. \"Kes\"\ttrel";
  Send(result);
  const LeagueKey key = TestKey();
  const LeagueRecord record = ParseLeagueRecord(ReadFileBytes("out/nrelay-00000001.vdr"), &key);
  // Shows three steps: the rank is taken off, control characters and double quotes are replaced
  // and the case is set, and the rest is cut to 40 characters, which here ends right after
  // Montgomery.
  EXPECT_EQ(record.player, "Jane ?[5M'Jd' Doe-Fitzwilliam-Montgomery");
  EXPECT_EQ(record.ship, "U.S.S. 'Kes'?trel");
}

TEST_F(LeagueResultTest, WithoutALeagueNothingIsWritten) {
  Send();
  // Just the fixture's four folders: no league folder, no list and no sequence file.
  EXPECT_EQ(FilesIn("."), (Names{"in", "out", "to-dusk", "to-nrelay"}));
  EXPECT_TRUE(reports.empty());
}

TEST_F(LeagueResultTest, SettingsThatDoNotReadAreReportedAndTheResultStaysLocal) {
  WriteSettings("league = Outer Rim\n");
  Send();
  EXPECT_EQ(reports, (Names{"league.cfg: \"board\" is not set"}));
  // The one addition is the league.cfg written above, so the failed send used up no sequence
  // number.
  EXPECT_EQ(FilesIn("."), (Names{"in", "league.cfg", "out", "to-dusk", "to-nrelay"}));
}

}  // namespace
}  // namespace vyndar
