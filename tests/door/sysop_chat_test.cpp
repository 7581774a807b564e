// F10, the sysop's chat: both sides type into one conversation shown on
// both screens, only the sysop's ESC ends it, its minutes are given back,
// and the interrupted screen and input come back afterwards.

#include "tests/door/sysop_fixture.h"

namespace vyndar {
namespace {

constexpr uint8_t SCAN_F10_KEY = SCAN_F10;

class SysopChatTest : public SysopTest {
 protected:
  SysopChatTest() {
    // The chats here are long and quiet; the idle limit is not what they test.
    session.keyboardTimeout = 30000;
  }

  // Starts the clock at hh:mm, with the caller in the door since five
  // minutes before.
  void StartAt(int hour, int minute) {
    clock.Set({2026, 12, 22, hour, minute, 0});
    session.doorStartMinute = static_cast<int16_t>((hour * 60 + minute + 1435) % 1440);
    session.doorStartMonotonicMs = clock.MonotonicMilliseconds() - 5 * 60'000;
    session.logonMinute = session.doorStartMinute;
  }

  // `minutes` from now the sysop ends the chat; Enter for the prompt after
  // it and `rest` then go on with the interrupted input.
  void EndChatAfter(int minutes, const std::string& rest) {
    const int now = static_cast<int>(clock.waitedMs / 1000);
    clock.At(now + minutes * 60, [this, rest] { console.Press("\x1b\r" + rest); });
  }
};

TEST_F(SysopChatTest, ChatMinutesAreGivenBack) {
  const struct {
    int hour;
    int minute;
    int minutes;
    const char* ended;
  } cases[] = {{10, 15, 12, "10:27"}, {23, 55, 10, "00:05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ended);
    StartAt(c.hour, c.minute);
    session.timeAdjust = 0;
    PressSysop(SCAN_F10_KEY);
    EndChatAfter(c.minutes, "\r");
    door.GetInput({});
    EXPECT_EQ(session.timeAdjust, -c.minutes);
    EXPECT_EQ(session.minutesLeft, 60 - 5);  // what the chat took is given back
    EXPECT_NE(Sent().find(std::string("Sysop CHAT ended at ") + c.ended), std::string::npos);
  }
}

TEST_F(SysopChatTest, WhatEitherSideTypesShowsOnBothScreens) {
  StartAt(10, 15);
  PressSysop(SCAN_F10_KEY);
  console.Press("Hello, Jo\r");
  line.Type("Hi sysop\r");
  std::string callerDuring;
  std::string localDuring;
  uint8_t echoColour = 0;
  clock.At(60, [&] {
    callerDuring = Rows1To23(CallerScreen());
    localDuring = Rows1To23(console.Screen());
    echoColour = LocalAttr(3, 1);
  });
  EndChatAfter(2, "\r");
  door.GetInput({});

  EXPECT_EQ(callerDuring, localDuring);
  const std::string expected = RowOf({{1, "Sysop CHAT active at 10:15"}}) + "\n" +
                               std::string(80, ' ') + "\n" + RowOf({{1, "Hello, Jo"}}) + "\n" +
                               RowOf({{1, "Hi sysop"}}) + "\n";
  EXPECT_EQ(localDuring.substr(0, expected.size()), expected);
  EXPECT_EQ(echoColour, MakeAttribute(10, 0));  // light green
  EXPECT_EQ(session.inChat, 0);
}

TEST_F(SysopChatTest, OnlyTheSysopsEscEndsTheChatAndF10DoesNothingInIt) {
  StartAt(10, 15);
  PressSysop(SCAN_F10_KEY);
  line.Type(
      "\x1b"
      "still here\r");
  clock.At(30, [&] {
    EXPECT_EQ(session.inChat, 1);
    PressSysop(SCAN_F10_KEY);
  });
  int chatsOpenAfterF10 = -1;
  std::string callerRow3;
  clock.At(60, [&] {
    chatsOpenAfterF10 = session.inChat;
    callerRow3 = CallerScreen().RowText(3);
  });
  EndChatAfter(2, "\r");
  door.GetInput({});

  EXPECT_EQ(chatsOpenAfterF10, 1);
  EXPECT_EQ(callerRow3, RowOf({{1, "still here"}}));
  const std::string sent = Sent();
  std::size_t opened = 0;
  for (std::size_t at = sent.find("Sysop CHAT active"); at != std::string::npos;
       at = sent.find("Sysop CHAT active", at + 1)) {
    ++opened;
  }
  EXPECT_EQ(opened, 1u);
  EXPECT_EQ(session.timeAdjust, -2);
}

TEST_F(SysopChatTest, AfterTheChatTheCallerPressesEnterAndHasTheScreenAndInputBack) {
  StartAt(10, 15);
  DrawSomeScreen();
  session.cursorRow = 20;
  session.cursorCol = 10;
  const ScreenModel before = console.Screen();
  ASSERT_EQ(Rows1To23(CallerScreen()), Rows1To23(before));

  line.Type("ab");
  clock.At(1, [&] { PressSysop(SCAN_F10_KEY); });
  std::string callerAtPrompt;
  clock.At(3 * 60, [&] {
    console.Press("\x1b");
    clock.atEachWait = [&] {
      if (!callerAtPrompt.empty()) return;
      callerAtPrompt = Rows1To23(CallerScreen());
      line.Type("\rc\r");  // Enter for the prompt, then the rest of the answer
    };
  });
  const std::string answer = door.GetInput({.echoFg = 14});

  EXPECT_EQ(answer, "abc");
  EXPECT_NE(callerAtPrompt.find("Sysop CHAT ended at 10:18"), std::string::npos) << callerAtPrompt;
  EXPECT_NE(callerAtPrompt.find("Press (ENTER) to Continue"), std::string::npos) << callerAtPrompt;
  ScreenModel expected = before;
  expected.Put(20, 10, "abc", MakeAttribute(14, 0));
  EXPECT_EQ(Rows1To23(console.Screen()), Rows1To23(expected));
  EXPECT_EQ(Rows1To23(CallerScreen()), Rows1To23(expected));
  EXPECT_EQ(LocalText(25, 60, 9), "HOME=Help");
}

TEST_F(SysopChatTest, ChatDuringAPressEnterPromptKeepsItsLinesAndThePrompt) {
  StartAt(10, 15);
  DrawSomeScreen();
  clock.At(1, [&] { PressSysop(SCAN_F10_KEY); });
  clock.At(2, [&] { line.Type("one\rtwo\r"); });
  std::string rowsInChat;
  clock.At(60, [&] { rowsInChat = LocalText(3, 1, 3) + LocalText(4, 1, 3); });
  // Enter for the prompt after the chat, and for the one it interrupted.
  clock.At(2 * 60, [&] { console.Press("\x1b\r\r"); });
  session.cursorRow = 10;
  const std::string callerBefore = Rows1To23(CallerScreen());
  door.PressEnter();

  EXPECT_EQ(rowsInChat, "onetwo");
  // The interrupted prompt still ends without a line end: nothing scrolls.
  EXPECT_EQ(Rows1To23(CallerScreen()), callerBefore);
  EXPECT_EQ(session.keepLineAfterInput, 0);
}

TEST_F(SysopChatTest, WithTheDisplayOffTheChatStillShowsLocally) {
  StartAt(10, 15);
  session.localDisplay = 0;
  PressSysop(SCAN_F10_KEY);
  line.Type("Hi sysop\r");
  std::string localDuring;
  clock.At(60, [&] { localDuring = console.Screen().RowText(3); });
  EndChatAfter(2, "\r");
  door.GetInput({});

  EXPECT_EQ(localDuring, RowOf({{1, "Hi sysop"}}));
  EXPECT_EQ(session.localDisplay, 0);
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(console.ShownScreen().RowText(row), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_NE(Sent().find("Sysop CHAT ended at 10:17"), std::string::npos);
}

// With the local display off the local screen still follows the caller's,
// so the repaint after the chat gives the caller the screen they had.
TEST_F(SysopChatTest, WithTheDisplayOffTheCallerStillGetsTheirScreenBack) {
  StartAt(10, 15);
  door.HandleSysopKey(Key::Extended(SCAN_F1 + 8));  // F9: the display off
  DrawSomeScreen();
  session.cursorRow = 20;
  session.cursorCol = 10;
  const std::string callerBefore = Rows1To23(CallerScreen());
  clock.At(1, [&] { PressSysop(SCAN_F10_KEY); });
  bool answered = false;
  clock.At(60, [&] {
    console.Press("\x1b");
    clock.atEachWait = [&] {
      if (answered) return;
      answered = true;
      line.Type("\r\r");  // Enter for the prompt after the chat, then the answer's
    };
  });
  door.GetInput({});

  EXPECT_EQ(Rows1To23(CallerScreen()), callerBefore);
  EXPECT_EQ(session.localDisplay, 0);
}

TEST_F(SysopChatTest, F8InTheChatEndsTheCall) {
  StartAt(10, 15);
  PressSysop(SCAN_F10_KEY);
  clock.At(30, [&] { PressSysop(SCAN_F1 + 7); });
  EXPECT_EQ(SessionEndCode([&] { door.GetInput({}); }), 0);
  EXPECT_NE(Sent().find("Thank you for using"), std::string::npos);
}

}  // namespace
}  // namespace vyndar
