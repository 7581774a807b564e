#pragma once
// A door on the fakes: a caller on an ANSI colour terminal, the local
// display on, an hour left, the clock at 12:00:00 on 22 December 2026.
// Each test works in a fresh directory of its own, because the door
// writes its error log into the current directory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "door/door.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_line.h"
#include "platform/fake/fake_system.h"
#include "platform/outcome.h"

namespace vyndar {

// A fake clock that also runs the test's actions when the waits have
// carried it far enough: a key typed after 100 seconds, a carrier that
// drops at 10. A wait that watches anything ends at the first action, as
// a key or a hang-up ends a real one. It notes the length asked of every
// wait.
class ScriptedClock : public FakeClock {
 public:
  void At(int secondsFromStart, std::function<void()> action) {
    actions_.emplace(int64_t{secondsFromStart} * 1000, std::move(action));
  }
  bool WaitForInput(std::span<const int> handles, int milliseconds) override {
    if (atEachWait) atEachWait();
    waitLengths.push_back(milliseconds);
    waitHandles.emplace_back(handles.begin(), handles.end());
    int waited = milliseconds;
    if (!handles.empty() && !actions_.empty()) {
      waited = static_cast<int>(
          std::clamp<int64_t>(actions_.begin()->first - waitedMs, 0, int64_t{milliseconds}));
    }
    FakeClock::WaitForInput(handles, waited);
    bool acted = false;
    while (!actions_.empty() && actions_.begin()->first <= waitedMs) {
      const auto action = actions_.begin()->second;
      actions_.erase(actions_.begin());
      action();
      acted = true;
    }
    return acted && waited < milliseconds;
  }
  // Runs as every wait begins, whatever the wait is for.
  std::function<void()> atEachWait;
  std::vector<int> waitLengths;
  std::vector<std::vector<int>> waitHandles;

 private:
  std::multimap<int64_t, std::function<void()>> actions_;
};

// A fake line that also notes, with the time waited so far, every change
// of DTR and of the carrier watch, and can offer a handle to wait on.
class RecordingLine : public FakeLine {
 public:
  explicit RecordingLine(const FakeClock& clock) : clock_(clock) {}
  void SetDtr(bool on) override {
    Note(on ? "DTR on" : "DTR off");
    FakeLine::SetDtr(on);
  }
  void SetCarrierWatch(bool on) override {
    Note(on ? "watch on" : "watch off");
    FakeLine::SetCarrierWatch(on);
  }
  int WaitHandle() const override { return waitHandle; }
  bool CarrierShowsOnlyWhenAsked() const override { return carrierOnlyWhenAsked; }
  // "event@seconds waited", in order.
  std::vector<std::string> events;
  int waitHandle = -1;
  // A device line whose modem lines must be asked for the carrier.
  bool carrierOnlyWhenAsked = false;

 private:
  void Note(const std::string& event) {
    events.push_back(event + "@" + std::to_string(clock_.waitedMs / 1000));
  }
  const FakeClock& clock_;
};

class DoorTest : public ::testing::Test {
 protected:
  DoorTest() {
    line.Open({});
    session.ansiMode = -1;
    session.colourMode = -1;
    session.localDisplay = -1;
    session.localOnly = 0;
    // Started at 12:00, the clock's start, with an hour to play.
    session.doorStartMinute = 12 * 60;
    session.logonMinute = 12 * 60 - 5;
    session.minutesAllowed = 60;
    session.minutesLeft = 60;
    session.keyboardTimeout = 180;
    session.dropFileKind = 5;  // a kind that writes nothing back
  }

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    directory = std::filesystem::temp_directory_path() /
                ("vyndar_door_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                 std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(directory);
  }

  void TearDown() override {
    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(directory);
  }

  // What the caller has received since the last call.
  std::string Sent() { return line.TakeSent(); }

  // The exit code of a session that the routine ends; fails the test when
  // it does not end it.
  template <typename Routine>
  int SessionEndCode(Routine routine) {
    try {
      routine();
    } catch (const SessionEnded& ended) {
      return ended.exitCode;
    }
    ADD_FAILURE() << "the session did not end";
    return -1;
  }

  ScriptedClock clock;
  RecordingLine line{clock};
  FakeConsole console;
  FakeSystem system;
  Door door{line, console, clock, system};
  DoorSession& session = door.session;
  std::filesystem::path directory;
  std::filesystem::path previousDirectory;
};

// ESC [ + the text: Esc("1;33;40m") is the colour sequence for yellow.
inline std::string Esc(std::string_view sequence) { return "\x1b[" + std::string(sequence); }

}  // namespace vyndar
