/*
 * Checks how league.cfg is read, in two layers. The first tests hand text straight to
 * ParseLeagueSettings, covering a member board, a hub and a long table of mistakes with the
 * message each must give. The fixture tests at the end put a real file into a temporary directory
 * and check what ReadLeagueSettings asks of it before its content counts: that it is a regular
 * file, not too large, and not open to every user.
 */
#include "game/league_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "game/league_error.h"
#include "tests/game/league_test_support.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using namespace std::string_literals;
using testing::CurrentDirectory;
using testing::KEY_HEX;
using testing::TempDir;
using testing::WriteSettings;

// Uses CR LF line ends, a comment, an empty line and a path with a blank in it, all of which must
// read.
const std::string MEMBER =
    "# Outer Rim league, member board\r\n"
    "league = Outer Rim\r\n"
    "board = nrelay\r\n"
    "board-name = Northern Relay\r\n"
    "\r\n"
    "inbound = /var/spool/ftn/in bound\r\n"
    "outbound = /var/spool/ftn/box\r\n";

// Differs from MEMBER where the reader is lenient: bare LF, a setting name in capitals, two blanks
// after a member's id. It has no board-name, so the default is tested as well.
const std::string HUB =
    "league = Outer Rim\n"
    "board = rimhub\n"
    "inbound = in\n"
    "member = nrelay  /var/spool/ftn/to nrelay\n"
    "MEMBER = dusk /var/spool/ftn/to-dusk\n"
    "key = " +
    KEY_HEX + "\n";

// The error for `text`, or "" when it reads.
std::string ErrorOf(const std::string& text) {
  try {
    // The settings are thrown away; only whether and why they are refused matters here.
    ParseLeagueSettings(text);
    return "";
  } catch (const LeagueError& error) {
    return error.what();
  }
}

TEST(LeagueSettingsTest, AMemberNamesItsOneOutboundFolderAndKeepsPathsWhole) {
  const LeagueSettings settings = ParseLeagueSettings(MEMBER);
  EXPECT_EQ(settings.league, "Outer Rim");
  EXPECT_EQ(settings.board, "nrelay");
  EXPECT_EQ(settings.boardName, "Northern Relay");
  EXPECT_EQ(settings.inbound, "/var/spool/ftn/in bound");
  EXPECT_EQ(settings.outbound, "/var/spool/ftn/box");
  EXPECT_FALSE(settings.IsHub());
  EXPECT_FALSE(settings.key.has_value());
}

TEST(LeagueSettingsTest, TheHubListsItsMembersFoldersAndTheBoardNameDefaultsToTheId) {
  const LeagueSettings settings = ParseLeagueSettings(HUB);
  EXPECT_TRUE(settings.IsHub());
  EXPECT_EQ(settings.boardName, "rimhub");
  ASSERT_EQ(settings.members.size(), 2u);
  EXPECT_EQ(settings.members[0].board, "nrelay");
  // The first gap ends the board id, and the rest of the line is the path, so a later blank
  // belongs to the folder's name.
  EXPECT_EQ(settings.members[0].outbound, "/var/spool/ftn/to nrelay");
  EXPECT_EQ(settings.members[1].board, "dusk");
  ASSERT_TRUE(settings.key.has_value());
  const LeagueKey expected = LeagueKey::FromHex(KEY_HEX);
  // Compares the keys by what they do: the same mac for the same text.
  EXPECT_EQ(settings.key->Mac("x"), expected.Mac("x"));
}

TEST(LeagueSettingsTest, EverySettingThatDoesNotReadIsRefusedWithItsLineAndTheReason) {
  const std::string base = "league = Outer Rim\nboard = nrelay\ninbound = in\n";
  // Some cases turn on less obvious rules. Folders are compared after tidying the path, so ./in
  // and in/ both equal in. The length limit holds for comment lines too. The NUL case needs the s
  // suffix: a plain literal would end at the NUL and lose the rest of the line.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {base, "league.cfg: set either \"outbound\""},
      {base + "outbound = out\nmember = dusk box\n", "league.cfg: set either \"outbound\""},
      {"board = nrelay\ninbound = in\noutbound = out\n", "league.cfg: \"league\" is not set"},
      {"league = L\ninbound = in\noutbound = out\n", "league.cfg: \"board\" is not set"},
      {"league = L\nboard = b\noutbound = out\n", "league.cfg: \"inbound\" is not set"},
      {base + "outbound = out\ncolour = red\n", "league.cfg line 5: unknown setting \"colour\""},
      {base + "outbound = out\n\x1b[2J = x\n", "league.cfg line 5: unknown setting \"?\""},
      {base + "outbound = out\nboard = other\n", "league.cfg line 5: \"board\" is set twice"},
      {base + "outbound\n", "league.cfg line 4: is not \"name = value\""},
      {base + "outbound =\n", "league.cfg line 4: \"outbound\" has no value"},
      {"league = L\nboard = north relay\n", "line 2: the board id must be 1 to 16 letters"},
      {"league = L\nboard = abcdefghijklmnopq\n", "line 2: the board id must be"},
      {"league = " + std::string(31, 'x') + "\n", "line 1: the league's name must be 1 to 30"},
      {"league = Outer\tRim\n", "line 1: the league's name must be"},
      {"board-name = North\x07Relay\n", "line 1: the board's name must be"},
      {base + "member = dusk\n", "line 4: \"member\" takes a board id and the folder"},
      {base + "member = du/sk box\n", "line 4: \"member\" takes a board id"},
      {base + "member = dusk a\nmember = dusk b\n", "line 5: member dusk is listed twice"},
      {base + "member = nrelay box\n", "league.cfg: the hub lists itself as a member"},
      {base + "outbound = ./in\n", "the inbound and the outbound folder are the same"},
      {base + "member = dusk in/\n", "the inbound folder is member dusk's folder"},
      {base + "outbound = out\n" + std::string(1100, '#') + "\n", "line 5: longer than 1024"},
      {base + "outbound = out\nkey = 00\0x\n"s, "line 5: holds a NUL byte"},
  };
  for (const auto& [text, error] : cases) {
    // Looks for the text anywhere in the message, since many cases leave out the file name in
    // front. An empty message means the settings were accepted, and fails.
    EXPECT_NE(ErrorOf(text).find(error), std::string::npos)
        << "settings:\n"
        << text << "\nerror: " << ErrorOf(text) << "\nwanted: " << error;
  }
}

TEST(LeagueSettingsTest, AKeyThatDoesNotReadIsRefusedWithoutShowingIt) {
  const std::string base = "league = L\nboard = b\ninbound = in\noutbound = out\nkey = ";
  // One digit short, one too many, the right length with two characters that are no hex digits,
  // and the key twice over.
  for (const std::string& key :
       {KEY_HEX.substr(1), KEY_HEX + "0", KEY_HEX.substr(2) + "zz", KEY_HEX + KEY_HEX}) {
    const std::string error = ErrorOf(base + key + "\n");
    EXPECT_NE(error.find("line 5: the league key must be 64 hexadecimal digits"), std::string::npos)
        << error;
    // Messages can end up in a log, so not even the first eight characters of the key may appear
    // in one.
    EXPECT_EQ(error.find(key.substr(0, 8)), std::string::npos) << error;
  }
}

class LeagueSettingsFileTest : public ::testing::Test {
 protected:
  // Returns an empty string for a missing file as well, because that means no league and is no
  // error. A test must write the file first for the result to mean anything.
  std::string ReadError() {
    try {
      ReadLeagueSettings();
      return "";
    } catch (const LeagueError& error) {
      return error.what();
    }
  }

  TempDir dir;
  CurrentDirectory inDir{dir.Path()};
};

TEST_F(LeagueSettingsFileTest, WithoutTheFileThereIsNoLeague) {
  EXPECT_FALSE(ReadLeagueSettings().has_value());
  EXPECT_FALSE(LeagueIsSetUp());
}

TEST_F(LeagueSettingsFileTest, TheFileIsReadWhenOnlyItsOwnerMayChangeIt) {
  // Every user may read this file, which is fine because MEMBER holds no key.
  WriteSettings(MEMBER, 0644);
  ASSERT_TRUE(ReadLeagueSettings().has_value());
  EXPECT_EQ(ReadLeagueSettings()->board, "nrelay");
  EXPECT_TRUE(LeagueIsSetUp());
}

TEST_F(LeagueSettingsFileTest, AFileEveryUserCanChangeOrAKeyEveryUserCanReadIsRefused) {
  WriteSettings(MEMBER, 0666);
  EXPECT_EQ(ReadError(), "league.cfg: can be changed by every user (chmod o-w)");
  // Only the owner may write here, so the refusal comes from the key inside together with the read
  // bit for others. With 0640 below, reading by the group is accepted.
  WriteSettings(HUB, 0604);
  EXPECT_EQ(ReadError(),
            "league.cfg: holds the league key and can be read by every user (chmod o-r)");
  WriteSettings(HUB, 0640);
  EXPECT_EQ(ReadError(), "");
}

TEST_F(LeagueSettingsFileTest, AFifoOrAnOversizedFileIsRefusedWithoutWaiting) {
  // A plain open for reading would wait until something opened the fifo for writing, so a reader
  // that did not guard against this would hang the test.
  ASSERT_EQ(::mkfifo("league.cfg", 0600), 0);
  EXPECT_EQ(ReadError(), "league.cfg: is not a regular file");
  // The fifo has to go first, or writing the settings would go into it instead of a file.
  std::filesystem::remove("league.cfg");
  // 17 * 1024 is 17408, above the limit of 16384 even without MEMBER. The added line is also too
  // long by itself, so the message shows that the size of the file is checked first.
  WriteSettings(MEMBER + std::string(17 * 1024, '#'));
  EXPECT_EQ(ReadError(), "league.cfg: is larger than 16384 bytes");
}

}  // namespace
}  // namespace vyndar
