/*
 * Pins the text form of a league record from both sides: what the writer produces, byte for byte,
 * and what the reader accepts, cleans up or refuses. Most tests start from one good record text,
 * change a single spot in it, and compare the reader's refusal with the expected one. The mac is
 * tested with a fixed key, and the last test covers which file names count as records.
 */
#include "game/league_record.h"

#include <gtest/gtest.h>

#include <string>

#include "game/league_error.h"
#include "tests/game/league_test_support.h"

namespace vyndar {
namespace {

using testing::AdaAtNorthernRelay;
using testing::TestKey;

const std::string ADA_RECORD =
    "Vyndar Dralhune league record 1\n"
    "league=Outer Rim\n"
    "board=nrelay\n"
    "board-name=Northern Relay\n"
    "sequence=17\n"
    "date=2026-03-21 21:25:40\n"
    "player=Ada Quinn\n"
    "rank=Captain\n"
    "ship=U.S.S. Endeavour\n"
    "mission=3\n"
    "score=4120\n"
    "completed=yes\n";

// Changes the first match only. If the text is not found, the check fails and replace then throws
// for the position npos, so a mistyped case cannot pass by testing the unchanged record.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The reason the record is refused for, or "" when it reads.
std::string RefusalOf(const std::string& bytes, const LeagueKey* key = nullptr) {
  try {
    // Only LeagueError counts as a refusal; another exception escapes and fails the test.
    ParseLeagueRecord(bytes, key);
    return "";
  } catch (const LeagueError& error) {
    return error.what();
  }
}

TEST(LeagueRecordTest, ARecordIsWrittenFieldByFieldAndReadsBackAsItself) {
  EXPECT_EQ(FormatLeagueRecord(AdaAtNorthernRelay(), nullptr), ADA_RECORD);
  EXPECT_EQ(ParseLeagueRecord(ADA_RECORD, nullptr), AdaAtNorthernRelay());
  EXPECT_EQ(LeagueRecordFileName("nrelay", 17), "nrelay-00000017.vdr");
}

// The key 00 01 02 ... 1f; the MAC computed apart from the game, with
// Python's hmac module.
TEST(LeagueRecordTest, TheMacIsTheHmacSha256OfTheKey) {
  EXPECT_EQ(TestKey().Mac("what do ya want for nothing?"),
            "099805f4ac310786968565c098db515cc50862b420ae31e20238312344bed36a");
  const LeagueKey key = TestKey();
  const std::string signedRecord = FormatLeagueRecord(AdaAtNorthernRelay(), &key);
  // The mac covers everything before its own line, including the line end after completed=yes.
  EXPECT_EQ(signedRecord, ADA_RECORD + "mac=" + key.Mac(ADA_RECORD) + "\n");
  EXPECT_EQ(ParseLeagueRecord(signedRecord, &key), AdaAtNorthernRelay());
}

TEST(LeagueRecordTest, WithAKeyARecordThatWasChangedOrNotSignedIsRefused) {
  const LeagueKey key = TestKey();
  const std::string signedRecord = FormatLeagueRecord(AdaAtNorthernRelay(), &key);
  const std::string mismatch = "has a mac that does not match";
  EXPECT_EQ(RefusalOf(Replaced(signedRecord, "score=4120", "score=9120"), &key).find(mismatch), 0u);
  std::string flipped = signedRecord;
  // The last byte is the line end, so size() - 2 is the last digit of the mac. An a becomes b and
  // anything else becomes a, so the digit changes whatever it was and is still hexadecimal.
  flipped[flipped.size() - 2] = flipped[flipped.size() - 2] == 'a' ? 'b' : 'a';
  EXPECT_EQ(RefusalOf(flipped, &key).find(mismatch), 0u);
  EXPECT_EQ(RefusalOf(ADA_RECORD, &key), "has no mac, and this league has a key");
  // Well formed, 64 digits, but not the key the record was signed with.
  const LeagueKey otherKey = LeagueKey::FromHex(std::string(64, 'f'));
  EXPECT_EQ(RefusalOf(signedRecord, &otherKey).find(mismatch), 0u);
  // A board without the key cannot check the mac, and takes the record.
  EXPECT_EQ(RefusalOf(signedRecord), "");
}

TEST(LeagueRecordTest, TheReaderRefusesAnythingButTheRecordsOwnShape) {
  // Each case breaks one rule, many of them by a single step: 31 characters where 30 fit,
  // 4294967296 just past 32 unsigned bits, 32768 just past 16 signed bits. Numbers have one
  // spelling, so 017, +17 and -0 are refused although they have a value. Replaced changes one
  // match, so in the CR LF case only the heading gets a CR, and that is enough.
  const struct {
    std::string bytes;
    std::string refusal;
  } cases[] = {
      {"", "does not end with a line end"},
      {ADA_RECORD.substr(0, ADA_RECORD.size() - 1), "does not end with a line end"},
      {Replaced(ADA_RECORD, "record 1", "record 2"), "is not a league record"},
      {Replaced(ADA_RECORD, "\n", "\r\n"), "is not a league record"},
      {Replaced(ADA_RECORD, "completed=yes\n", ""), "ends before its last field"},
      {ADA_RECORD + "mac=00\nmore=1\n", "goes on after its mac"},
      {ADA_RECORD + "extra=1\n", "line 13 is not the field \"mac\""},
      {Replaced(ADA_RECORD, "board=nrelay\nboard-name=Northern Relay\n",
                "board-name=Northern Relay\nboard=nrelay\n"),
       "line 3 is not the field \"board\""},
      {Replaced(ADA_RECORD, "score=", "score ="), "line 11 is not the field \"score\""},
      {Replaced(ADA_RECORD, "board=nrelay", "board=n relay"), "field \"board\" is no board id"},
      {Replaced(ADA_RECORD, "league=Outer Rim", "league="), "field \"league\" is no league name"},
      {Replaced(ADA_RECORD, "board-name=Northern Relay", "board-name=" + std::string(31, 'N')),
       "field \"board-name\" must be 1 to 30 characters long"},
      {Replaced(ADA_RECORD, "sequence=17", "sequence=0"), "field \"sequence\" is not a whole"},
      {Replaced(ADA_RECORD, "sequence=17", "sequence=017"), "field \"sequence\" is not a whole"},
      {Replaced(ADA_RECORD, "sequence=17", "sequence=4294967296"), "field \"sequence\""},
      {Replaced(ADA_RECORD, "sequence=17", "sequence=+17"), "field \"sequence\""},
      {Replaced(ADA_RECORD, "21:25:40", "24:25:40"), "field \"date\" is not a date"},
      {Replaced(ADA_RECORD, "2026-03-21", "2026-13-21"), "field \"date\" is not a date"},
      {Replaced(ADA_RECORD, "2026-03-21", "2026-3-21 "), "field \"date\" is not a date"},
      {Replaced(ADA_RECORD, "Ada Quinn", std::string(41, 'a')), "field \"player\" must be 0 to 40"},
      {Replaced(ADA_RECORD, "rank=Captain", "rank=" + std::string(13, 'C')), "field \"rank\""},
      {Replaced(ADA_RECORD, "U.S.S. Endeavour", std::string(25, 'U')), "field \"ship\""},
      {Replaced(ADA_RECORD, "mission=3", "mission=100"), "field \"mission\" is not a mission"},
      {Replaced(ADA_RECORD, "score=4120", "score=32768"), "field \"score\" is not a whole"},
      {Replaced(ADA_RECORD, "score=4120", "score=-0"), "field \"score\" is not a whole"},
      {Replaced(ADA_RECORD, "score=4120", "score=4120 "), "field \"score\" is not a whole"},
      {Replaced(ADA_RECORD, "completed=yes", "completed=Yes"), "field \"completed\" is neither"},
      {ADA_RECORD + "mac=" + std::string(1000, '0') + "\n", "is larger than 1024 bytes"},
  };
  for (const auto& [bytes, refusal] : cases) {
    // The refusal must begin with the wanted text; its end may be left out above. A record wrongly
    // accepted gives an empty string, in which nothing is found, so it fails too.
    EXPECT_EQ(RefusalOf(bytes).find(refusal), 0u)
        << "record:\n"
        << bytes << "\nrefused for: " << RefusalOf(bytes) << "\nwanted: " << refusal;
  }
}

TEST(LeagueRecordTest, ExtremesWithinTheBoundsRead) {
  // The outermost values that still fit, each one step inside a case refused above: 32768 is too
  // large a score but -32768 reads, and 4294967295 is the last sequence number.
  const LeagueRecord record =
      ParseLeagueRecord(Replaced(Replaced(Replaced(ADA_RECORD, "score=4120", "score=-32768"),
                                          "sequence=17", "sequence=4294967295"),
                                 "mission=3", "mission=0"),
                        nullptr);
  EXPECT_EQ(record.score, -32768);
  EXPECT_EQ(record.sequence, 4294967295u);
  EXPECT_EQ(record.mission, 0);
}

// Another board's texts pass the rules of local names: what reaches a
// caller's terminal is printable, a double quote is stored as a single
// one, and a name is in proper case.
TEST(LeagueRecordTest, NamesFromAnotherBoardAreMadePrintableAndProperCase) {
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows and
  // would swallow the 1.
  const std::string hostile =
      Replaced(Replaced(Replaced(ADA_RECORD, "player=Ada Quinn", "player=ADA \x1b[2J\"QUINN\""),
                        "board-name=Northern Relay",
                        "board-name=North\x07\x9b"
                        "1mRelay"),
               "ship=U.S.S. Endeavour", "ship=U.S.S. \x1b]0;x\x7f");
  const LeagueRecord record = ParseLeagueRecord(hostile, nullptr);
  // A letter after anything but a letter starts a word, so the J after the 2 stays large and the Q
  // after the quote does too. Only the player gets proper case: the m in the board's name and the
  // x in the ship's stay small.
  EXPECT_EQ(record.player, "Ada ?[2J'Quinn'");
  EXPECT_EQ(record.boardName,
            "North?\x9b"
            "1mRelay");
  EXPECT_EQ(record.ship, "U.S.S. ?]0;x?");
}

TEST(LeagueRecordTest, ReceivedFilesAreKnownByTheirName) {
  // Case does not matter, and a number after .vdr is allowed because a mailer may add one to a
  // second copy. A leading dot or a .tmp ending marks a file that is not to be taken.
  const struct {
    const char* name;
    bool record;
  } cases[] = {
      {"nrelay-00000017.vdr", true},
      {"NRELAY-00000017.VDR", true},
      {"x.vdr.1", true},
      {"x.vdr.12", true},
      {".x.vdr", false},
      {".vdr", false},
      {"x.vdr.", false},
      {"x.vdr.1a", false},
      {"x.vdr.tmp", false},
      {"x.vdr.123.tmp", false},
      {"0000abcd.pkt", false},
      {"x.vdrx", false},
      {"vdr", false},
  };
  for (const auto& [name, record] : cases) EXPECT_EQ(IsLeagueRecordFileName(name), record) << name;
}

}  // namespace
}  // namespace vyndar
