// SIGKILL, which no program can catch, while a program writes the files
// others rely on: the score table and the hall-of-fame list at a mission's
// end, the drop file when the session ends. The kill comes after a delay
// that first grows until the new files are there, then falls anywhere in
// between, again and again; after every kill each file is either the old
// one or the new one, whole, and the next run finds the score table's lock
// free.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Microseconds = std::chrono::microseconds;

constexpr auto STEP = 10s;
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
constexpr int RANDOM_KILLS = 15;
constexpr Microseconds LONGEST_DELAY = 2s;

// The text with every digit replaced, for files that hold the time they
// were written.
std::string WithoutDigits(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return text;
}

// What one kill left: for each file watched, whether it is the old one (0),
// the new one (1), or neither (-1).
using Outcome = std::vector<int>;

class KillTest : public ::testing::Test {
 protected:
  struct Watched {
    std::string name;
    std::string old;
    std::function<std::string(const std::string&)> comparable = [](const std::string& b) {
      return b;
    };
    std::string fresh{};  // the new one, from a run that was not killed
  };

  // One program run: started, played up to the point before the writing,
  // then the key or signal that starts the writing, and, in a run that is
  // not killed, the wait until the writing is done.
  struct Scenario {
    std::function<PtyProgram()> start;
    std::function<void(PtySession&)> reach;
    std::function<void(PtySession&)> trigger;
    std::function<void(PtySession&)> writingDone;
  };

  // Runs the scenario and kills the program `delay` after the trigger;
  // with no delay it is not killed. Returns what the files are then.
  Outcome RunAndKill(const Scenario& scenario, std::optional<Microseconds> delay) {
    reset_();
    PtySession program(scenario.start());
    scenario.reach(program);
    if (HasFatalFailure()) return {};
    if (delay == Microseconds{0}) {
      // Stopped before the trigger, the program cannot have begun to write
      // when the kill comes, however busy the machine is.
      kill(program.Pid(), SIGSTOP);
      int status = 0;
      EXPECT_EQ(waitpid(program.Pid(), &status, WUNTRACED), program.Pid());
      EXPECT_TRUE(WIFSTOPPED(status));
    }
    scenario.trigger(program);
    if (delay) {
      std::this_thread::sleep_for(*delay);
      kill(program.Pid(), SIGKILL);
      EXPECT_TRUE(program.WaitForExit(STEP).has_value());
    } else {
      scenario.writingDone(program);
    }
    Outcome outcome;
    for (Watched& file : watched_) {
      const std::string now = file.comparable(testing::ReadFileBytes(game_.File(file.name)));
      outcome.push_back(now == file.comparable(file.old) ? 0 : now == file.fresh ? 1 : -1);
      if (!delay) file.fresh = now;
    }
    // What a kill leaves beside the files: a temporary file of the write it
    // broke off. It is no part of the files and goes before the next run.
    std::vector<fs::path> temporary;
    for (const auto& entry : fs::recursive_directory_iterator(game_.Path())) {
      if (entry.path().extension() == ".tmp") temporary.push_back(entry.path());
    }
    for (const fs::path& path : temporary) fs::remove(path);
    temporaryFilesLeft_ += static_cast<int>(temporary.size());
    return outcome;
  }

  // The hammer: a run without a kill gives the new files; kills after a
  // growing delay until the new files are all there; then kills at random
  // moments up to that delay. Every outcome must be whole.
  void Hammer(const Scenario& scenario, Microseconds step) {
    RunAndKill(scenario, std::nullopt);
    for (const Watched& file : watched_)
      ASSERT_NE(file.fresh, file.comparable(file.old)) << file.name;

    const auto check = [&](Microseconds delay) {
      const Outcome outcome = RunAndKill(scenario, delay);
      for (std::size_t i = 0; i < outcome.size(); ++i) {
        EXPECT_NE(outcome[i], -1) << watched_[i].name << " is neither old nor new after a kill "
                                  << delay.count() << " us after the start of the writing";
      }
      ++kills_;
      return outcome;
    };
    const Outcome allOld(watched_.size(), 0);
    const Outcome allNew(watched_.size(), 1);
    Microseconds newAfter{0};
    for (Microseconds delay{0}; delay <= LONGEST_DELAY; delay += step, step = step * 3 / 2) {
      const Outcome outcome = check(delay);
      if (HasFailure()) return;
      if (delay == Microseconds{0}) {
        EXPECT_EQ(outcome, allOld) << "killed before it could write";
      }
      if (outcome == allNew) {
        newAfter = delay;
        break;
      }
    }
    ASSERT_GT(newAfter.count(), 0) << "the files were never all new";
    std::mt19937 random(7);
    std::uniform_int_distribution<long> between(0, newAfter.count());
    for (int kill = 0; kill < RANDOM_KILLS && !HasFailure(); ++kill)
      check(Microseconds{between(random)});
    std::cout << kills_ << " kills; the new files were all there " << newAfter.count()
              << " us after the trigger; temporary files left: " << temporaryFilesLeft_ << "\n";
  }

  FaultGame game_;
  std::vector<Watched> watched_;
  std::function<void()> reset_;
  int temporaryFilesLeft_ = 0;
  int kills_ = 0;
};

TEST_F(KillTest, TheScoreFilesAreOldOrNewWholeWhateverMomentTheSimulatorIsKilled) {
  std::string table = "\"HISCORES.LST\"\r\n500,\"Captain Jo Smith\",\"U.S.S. Osprey\",\"Yes\"\r\n";
  for (int place = 2; place <= 10; ++place) table += "0,\"None\",\"\",\"\"\r\n";
  watched_ = {{.name = "Mscore.dat", .old = table},
              {.name = "HISCORES.LST",
               .old = "the list as the last mission left it\r\n",
               .comparable = WithoutDigits}};
  reset_ = [&] {
    for (const Watched& file : watched_) testing::WriteFileBytes(game_.File(file.name), file.old);
    game_.PutHandOff();
  };
  // The mission command next to the objective completes the mission: the
  // result, 3000 points, is recorded before the end screen's key wait.
  Hammer({.start = [&] { return game_.Simulator(); },
          .reach =
              [](PtySession& caller) {
                Expect(caller, FIRST_REPORT);
                SendAndSettle(caller, " ");
              },
          .trigger = [](PtySession& caller) { caller.Send("N"); },
          .writingDone =
              [](PtySession& caller) {
                Expect(caller, "Press any key to continue");
                kill(caller.Pid(), SIGKILL);
                caller.WaitForExit(STEP);
              }},
         500us);
}

TEST_F(KillTest, TheDropFileIsOldOrNewWholeWhateverMomentTheWriteBackIsKilled) {
  // The minutes left (line 19) may differ by one from run to run.
  const auto withoutMinutesLeft = [](const std::string& bytes) {
    std::vector<std::string> lines = TextLines(bytes);
    if (lines.size() >= 19) lines[18] = WithoutDigits(lines[18]);
    return JoinedLines(lines);
  };
  watched_ = {{.name = game_.DoorSysName(),
               .old = game_.DoorSysAtStart(),
               .comparable = withoutMinutesLeft}};
  reset_ = [&] {
    testing::WriteFileBytes(game_.File(game_.DoorSysName()), game_.DoorSysAtStart());
  };
  // The caller hangs up at the intro: the session ends with the write-back.
  Hammer(
      {.start = [&] { return game_.FrontEnd(); },
       .reach = [](PtySession& caller) { Expect(caller, "Press SPACE to report to the bridge"); },
       .trigger = [](PtySession& caller) { kill(caller.Pid(), SIGHUP); },
       .writingDone =
           [](PtySession& caller) { EXPECT_TRUE(caller.WaitForExit(STEP).has_value()); }},
      200us);
}

}  // namespace
}  // namespace vyndar::e2e
