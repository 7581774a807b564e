// The title menu and the mission menus, driven by the caller's keys.

#include <filesystem>
#include <functional>
#include <string>

#include "game/handoff_file.h"
#include "tests/front/front_end_fixture.h"

namespace vyndar::testing {
namespace {

using MenuTest = FrontEndTest;

// Rows count from 1 but find() counts from 0, so 29 means the bracket stands in column 30.
// Comparing the position, not just the presence, pins the layout as well. The board's name in the
// last line comes from the fixture's session.
bool ShowsTitleMenu(const ScreenModel& screen) {
  return screen.RowText(2).find("V Y N D A R    D R A L H U N E") == 19 &&
         screen.RowText(8).find("[S]  Start simulator") == 29 &&
         screen.RowText(12).find("[Q]  Quit to Starbase BBS") == 29;
}

// Looks at the characters of rows 1 to 23 only; colours do not matter, and lower rows are left
// out.
bool IsBlank(const ScreenModel& screen) {
  for (int row = 1; row <= 23; ++row) {
    if (screen.RowText(row) != std::string(80, ' ')) return false;
  }
  return true;
}

TEST_F(MenuTest, TitleScreenDrawsTheMenu) {
  Run([&] { front.TitleScreen(); });
  const ScreenModel screen = ScreenOf(line.sent);
  EXPECT_TRUE(ShowsTitleMenu(screen));
  EXPECT_EQ(screen.RowText(3).substr(35, 11), "Version 1.0");
  EXPECT_EQ(screen.RowText(4).substr(19, 43), std::string(43, '\xCD'));
  EXPECT_EQ(screen.At(8, 30).ch, '[');
  // Two colours in one menu line: the bracket is in column 30, and after "[S]" and two blanks the
  // label's first letter is in column 35.
  EXPECT_EQ(screen.At(8, 30).attr, MakeAttribute(12, 0));
  EXPECT_EQ(screen.At(8, 35).attr, MakeAttribute(14, 0));
}

// The stored rank names end in a blank, which the comparison includes. Enter alone gives the same
// rank as the C key does in the other tests.
TEST_F(MenuTest, RankKeysIncludingEnterAloneAndLowerCase) {
  struct RankCase {
    const char* key;
    const char* rankName;
  };
  for (const RankCase& c :
       {RankCase{"\r", "Cadet "}, RankCase{"e", "Ensign "}, RankCase{"l", "Lieutenant "},
        RankCase{"O", "Commander "}, RankCase{"p", "Captain "}, RankCase{"A", "Admiral "}}) {
    SCOPED_TRACE(c.rankName);
    // Rank and mission are single keys, the ship's name needs Enter, and the last blank answers
    // the wait before the simulator starts.
    line.TypeAnswers({c.key, "Reliant\r", "2", " "});
    ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);
    EXPECT_EQ(ReadHandOffFile(HandOffFile()).mission.rankName, c.rankName);
    // The same front end runs all six set-ups, so what one rank left in its state must not reach
    // the next.
    front.state = {};
  }
}

TEST_F(MenuTest, UnknownRankKeyGoesBackToTheTitleMenu) {
  line.TypeAnswers({"S", "Z", "Q"});

  const RunEnd end = Run([&] { front.MainMenu(); });

  ASSERT_TRUE(end.sessionEnded);
  ASSERT_EQ(line.receivedBeforeAnswer.size(), 3u);
  // Entry 2 is what the caller had received before the third answer, Q, and so shows the screen
  // that the unknown key Z led to.
  EXPECT_TRUE(ShowsTitleMenu(ScreenOf(line.receivedBeforeAnswer[2])));
  EXPECT_EQ(Count(line.sent, "What shall we name your ship?"), 0);
}

TEST_F(MenuTest, RankMenuAndShipNamePrompt) {
  // Only the rank is answered. The ship's name stays unanswered, so how the run ends is not
  // checked, just what was sent until then.
  line.TypeAnswers({"C"});
  Run([&] { front.SetUpMission(); });

  ASSERT_GE(line.receivedBeforeAnswer.size(), 1u);
  const ScreenModel ranks = ScreenOf(line.receivedBeforeAnswer[0]);
  EXPECT_EQ(ranks.RowText(5).substr(29, 22), "What rank do you hold?");
  EXPECT_EQ(ranks.RowText(6).substr(29, 22), std::string(22, '\xCD'));
  EXPECT_EQ(ranks.RowText(8).substr(22, 35), "[C]  Cadet                (Easiest)");
  EXPECT_EQ(ranks.RowText(13).substr(22, 35), "[A]  Admiral       (Very Difficult)");
  EXPECT_NE(line.sent.find("\x1b[17;22f\x1b[1;33;40mWhat shall we name your ship? \x1b[0m"),
            std::string::npos);
}

TEST_F(MenuTest, ShipNameIsTheFirstTenCharactersAsTyped) {
  // Two blanks and "enterprise" make twelve characters, of which "  enterpri" remains. With the
  // blank that follows "U.S.S." three blanks stand in a row in the stored name.
  line.TypeAnswers({"C", "  enterprise\r", "2", " "});
  ASSERT_TRUE(Run([&] { front.SetUpMission(); }).programStarted);
  // At most ten characters can be typed; blanks and case stay.
  EXPECT_EQ(ReadHandOffFile(HandOffFile()).mission.shipName, "U.S.S.   enterpri");
}

TEST_F(MenuTest, MissionMenuRepeatsUntilAnAnswerItKnows) {
  // Four answers the menu does not know, then 6 to abort: the menu is drawn once at first and once
  // more after each of the four, five times in all. Enter alone is no default here, unlike in the
  // rank menu.
  line.TypeAnswers({"C", "Reliant\r", "9", "x", "\r", "0", "6"});

  const RunEnd end = Run([&] { front.SetUpMission(); });

  EXPECT_TRUE(end.returned());
  EXPECT_EQ(Count(line.sent, "Choose a mission"), 5);
  EXPECT_FALSE(std::filesystem::exists(HandOffFile()));
  // Entry 2 was taken before the "9", so it shows the first drawing of the mission menu.
  const ScreenModel missions = ScreenOf(line.receivedBeforeAnswer[2]);
  EXPECT_EQ(missions.RowText(8).substr(22, 37), "[1]  Training Mission (Cadets only)  ");
  EXPECT_EQ(missions.RowText(13).substr(22, 18), "[6]  Abort mission");
}

TEST_F(MenuTest, AbortMissionGoesBackToTheTitleMenu) {
  line.TypeAnswers({"S", "C", "Reliant\r", "6", "Q"});

  ASSERT_TRUE(Run([&] { front.MainMenu(); }).sessionEnded);

  // Q is the fifth answer, so entry 4 holds the screen that followed the abort.
  EXPECT_TRUE(ShowsTitleMenu(ScreenOf(line.receivedBeforeAnswer[4])));
}

TEST_F(MenuTest, EnterAloneAndRRedrawTheMenu) {
  for (const char* key : {"\r", "R", "r"}) {
    SCOPED_TRACE(key);
    // Both records are emptied for each key; otherwise index 1 and the count of drawings would
    // still refer to the key before.
    line.sent.clear();
    line.receivedBeforeAnswer.clear();
    line.TypeAnswers({key, "Q"});
    ASSERT_TRUE(Run([&] { front.MainMenu(); }).sessionEnded);
    EXPECT_EQ(Count(line.receivedBeforeAnswer[1], "Start simulator"), 1);
  }
}

TEST_F(MenuTest, HighScoresLeaveTheScreenEmptyUntilTheNextKey) {
  WriteFileBytes("Mscore.dat", "\"HISCORES.LST\"\r\n");
  // The last byte of a screen file is not sent to the caller, so the file ends in a blank that can
  // be lost.
  WriteFileBytes("HISCORES.LST", "Hall of fame\r\n ");
  // Draws the title menu first, so that a menu left standing behind the hall of fame would be
  // noticed. The S at the end is there to capture the screen before the next key.
  Run([&] { front.TitleScreen(); });
  line.TypeAnswers({"H", "\r", "S"});

  Run([&] { front.MainMenu(); });

  ASSERT_GE(line.receivedBeforeAnswer.size(), 3u);
  EXPECT_EQ(ScreenOf(line.receivedBeforeAnswer[1]).RowText(1).substr(0, 12), "Hall of fame");
  const std::string afterHallOfFame = line.receivedBeforeAnswer[2];
  EXPECT_TRUE(IsBlank(ScreenOf(afterHallOfFame)));
  // The menu is not drawn again after the hall of fame.
  EXPECT_EQ(Count(afterHallOfFame.substr(afterHallOfFame.rfind("Hall of fame")), "Start simulator"),
            0);
}

TEST_F(MenuTest, QuitShowsTheHallOfFameAndPutsTheColourSettingBack) {
  WriteFileBytes("mscore.dat", "\"HISCORES.LST\"\r\n");
  WriteFileBytes("HISCORES.LST", "Hall of fame\r\n ");
  // The fixture sets the session's colourMode to -1, so a 0 at the end can be told from a setting
  // that was never touched.
  front.state.savedColourMode = 0;
  line.TypeAnswers({"q", "\r"});

  const RunEnd end = Run([&] { front.MainMenu(); });

  ASSERT_TRUE(end.sessionEnded);
  EXPECT_NE(line.sent.find("Hall of fame"), std::string::npos);
  EXPECT_EQ(door.session.colourMode, 0);
}

TEST_F(MenuTest, UnknownKeyWithNoTimeLeftShowsTimeIsOut) {
  // The key arrives as the clock reaches the half minute, whose status
  // refresh finds the caller's time used up.
  clock.Set({2026, 12, 22, 12, 0, 29});
  // Replaces the fixture's handler, which passes on the result of DeliverNextAnswer(). Here the
  // answer is delivered but the wait is not cut short, so the clock moves from second 29 to 30.
  clock.onWait = [this] {
    line.DeliverNextAnswer();
    return false;  // the wait lasts to the next second
  };
  // Five minutes still stand in the session when the menu starts. With none allowed, it is the
  // refresh that brings the time to its end, not the value found at the start.
  door.session.minutesLeft = 5;
  door.session.minutesAllowed = 0;
  line.TypeAnswers({"X"});

  const RunEnd end = Run([&] { front.MainMenu(); });

  ASSERT_TRUE(end.sessionEnded);
  EXPECT_NE(line.sent.find("\x1b[11;63f\x1b[1;33;40mTime is Out!\x1b[0m"), std::string::npos);
}

// A caller who walked away from a menu: the menu's own 180-second wait
// times out and the menu waits again, which is no key. The keyboard
// time-out ends the call 180 seconds after the caller's last key, with the
// farewell, instead of holding the node until the caller's hour is gone.
TEST_F(MenuTest, ACallerWhoWalkedAwayFromAMenuIsSentBackByTheKeyboardTimeOut) {
  const struct {
    const char* menu;
    std::function<void()> wait;
  } cases[] = {{"title menu", [&] { front.MainMenu(); }},
               {"mission menu", [&] { front.ChooseMission(); }}};
  door.session.dropFileKind = 5;  // a kind that writes nothing back
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    // The second case needs an open line and an empty record, or the first case's farewell would
    // satisfy its checks.
    line.Open({});
    line.sent.clear();
    // The session keeps the last key in whole seconds, while the clock counts milliseconds.
    door.session.lastKeyTime = clock.MonotonicMilliseconds() / 1000;  // the last key: now
    // The clock runs on from one case to the next, so only the difference belongs to this case.
    const int64_t waitedBefore = clock.waitedMs;

    const RunEnd end = Run(c.wait);

    ASSERT_TRUE(end.sessionEnded);
    // The fixture's keyboardTimeout of 180 seconds is told to the caller in minutes: 180 / 60 =
    // 3.0.
    EXPECT_NE(line.sent.find("Keyboard timeout after 3.0 minutes"), std::string::npos);
    EXPECT_NE(line.sent.find("Thank you for using"), std::string::npos);
    // An exact total of 184 seconds. Had the menu's second wait of 180 seconds run to its end, the
    // total would be at least 360.
    EXPECT_EQ(clock.waitedMs - waitedBefore, (181 + 3) * 1000);
  }
}

TEST_F(MenuTest, StartingTheSimulatorKeepsTheCommandLine) {
  system.arguments = {"/bbs/vyndar.cfg", "/FD"};
  line.TypeAnswers({"C", "Reliant\r", "5", " "});

  const RunEnd end = Run([&] { front.SetUpMission(); });

  ASSERT_TRUE(end.programStarted);
  EXPECT_EQ(end.programStarted->program, "vyndar2");
  EXPECT_EQ(end.programStarted->arguments, system.arguments);
  EXPECT_NE(line.sent.find("\x1b[8;31f\x1b[1;37;40mLoading Simulator...\x1b[0m"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(HandOffFile()));
  // The simulator is told the file's name: this node's, this process's.
  using Variables = std::vector<std::pair<std::string, std::string>>;
  // The whole list is compared, so an additional variable would fail the test too. The value is
  // the bare file name, without a directory.
  EXPECT_EQ(end.programStarted->environment, (Variables{{"VYNDAR_HANDOFF", "NODE1.4242.map"}}));
}

}  // namespace
}  // namespace vyndar::testing
