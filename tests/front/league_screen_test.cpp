// The league's top ten after the board's own hall of fame.

#include "tests/front/front_end_fixture.h"

namespace vyndar::testing {
namespace {

constexpr const char* CLEAR_SCREEN = "\x1b[1;37;40m\x1b[2J";

class LeagueScreenTest : public FrontEndTest {
 protected:
  // Both lists are written for each test, so league.cfg is the one file that differs between them:
  // LEAGUE.LST lying there is not enough to bring up the second screen.
  LeagueScreenTest() {
    WriteFileBytes("Mscore.dat", "\"HISCORES.LST\"\r\n");
    WriteFileBytes("HISCORES.LST", "The ten best here\r\n!");
    WriteFileBytes("LEAGUE.LST", "The ten best of the league\r\n!");
  }
};

TEST_F(LeagueScreenTest, ABoardInALeagueShowsTheLeaguesTopTenAfterItsOwn) {
  WriteFileBytes("league.cfg", "league = Outer Rim\n");
  line.TypeAnswers({"\r", "\r"});

  EXPECT_TRUE(Run([&] { front.ShowHighScores(); }).returned());

  ASSERT_EQ(line.receivedBeforeAnswer.size(), 2u);
  EXPECT_NE(line.receivedBeforeAnswer[0].find("The ten best here\r\n"), std::string::npos);
  EXPECT_EQ(line.receivedBeforeAnswer[0].find("league"), std::string::npos);
  const std::string& league = line.receivedBeforeAnswer[1];
  // Equal positions mean that the first clear in this entry is the one directly followed by the
  // league's list; another screen drawn first would move them apart.
  EXPECT_EQ(league.find(CLEAR_SCREEN + std::string("The ten best of the league\r\n")),
            league.find(CLEAR_SCREEN));
  EXPECT_NE(league.find("ENTER"), std::string::npos);
  EXPECT_EQ(line.sent.substr(line.sent.size() - std::string(CLEAR_SCREEN).size()), CLEAR_SCREEN);
}

TEST_F(LeagueScreenTest, WithoutLeagueSettingsTheHallOfFameIsTheBoardsAlone) {
  // One answer more than the single screen needs: if a second screen did wait for a key, it would
  // take this one and the count below would be 2.
  line.TypeAnswers({"\r", "\r"});

  Run([&] { front.ShowHighScores(); });

  ASSERT_EQ(line.receivedBeforeAnswer.size(), 1u);
  EXPECT_EQ(line.sent.find("league"), std::string::npos);
}

}  // namespace
}  // namespace vyndar::testing
