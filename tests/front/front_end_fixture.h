#pragma once
// A front end on fakes for a remote caller with an ANSI colour terminal,
// in a temporary game directory that holds the game's screen files. The
// caller's answers arrive one by one while the front end waits for input.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "door/door.h"
#include "front/front_end.h"
#include "game/handoff_file.h"
#include "game/random.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_line.h"
#include "platform/fake/fake_system.h"
#include "platform/outcome.h"
#include "platform/screen_model.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {

// How a run of the front end ended.
struct RunEnd {
  std::optional<SessionEnded> sessionEnded;
  std::optional<StartOtherProgram> programStarted;
  bool returned() const { return !sessionEnded && !programStarted; }
};

class FrontEndTest : public ::testing::Test {
 protected:
  FrontEndTest() : random(7) {
    for (const auto& entry : std::filesystem::directory_iterator(VYNDAR_SOURCE_DIR "/data")) {
      if (entry.path().extension() == ".dat") {
        std::filesystem::copy_file(entry.path(), game.Path() / entry.path().filename());
      }
    }
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(game.Path());

    clock.onWait = [this] { return line.DeliverNextAnswer(); };
    line.Open({});
    DoorSession& session = door.session;
    session.localOnly = 0;
    session.localDisplay = -1;
    session.ansiMode = -1;
    session.colourMode = -1;
    session.bbsName = "Starbase BBS";
    session.callerName = "JAMES KIRK";
    session.nodeNumber = 1;
    session.keyboardTimeout = 180;
    session.minutesAllowed = 60;
    session.minutesLeft = 60;
    session.doorStartMinute = 12 * 60;  // the fake clock's start
  }
  ~FrontEndTest() override { std::filesystem::current_path(previousDirectory); }

  // Runs a routine of the front end until it returns, ends the session or
  // starts the simulator.
  RunEnd Run(const std::function<void()>& routine) {
    RunEnd end;
    try {
      routine();
    } catch (const SessionEnded& ended) {
      end.sessionEnded = ended;
    } catch (const StartOtherProgram& start) {
      end.programStarted = start;
    }
    line.Flush();
    return end;
  }

  // The caller's screen after the given bytes.
  static ScreenModel ScreenOf(const std::string& bytes) {
    ScreenModel screen;
    screen.Feed(bytes);
    return screen;
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  // The hand-off file the front end writes for node 1 in this process.
  std::string HandOffFile() const { return HandOffFileName(1, system.processId); }

  // A screen file as the caller receives it: all but its last byte.
  static std::string AsSent(const std::string& fileName) {
    const std::string bytes = ReadFileBytes(VYNDAR_SOURCE_DIR "/data/" + fileName);
    return bytes.substr(0, bytes.size() - 1);
  }

  TempDir game;
  std::filesystem::path previousDirectory;
  FakeLine line;
  FakeConsole console;
  FakeClock clock;
  FakeSystem system;
  Door door{line, console, clock, system};
  Random random;
  FrontEnd front{door, random};
};

}  // namespace vyndar::testing
