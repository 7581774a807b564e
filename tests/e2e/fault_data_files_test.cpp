// Every file the programs read, missing or malformed in turn: each gives
// the notice the door shows for it (or a line in the error log) and the
// program goes on, or the error trap's line in VOZIZO.ERR and the
// program's end; never a crash or a hang.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 10s;
constexpr int EXIT_AFTER_ERROR = 2;
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
const std::string COMBAT_SECTOR = VYNDAR_SOURCE_DIR "/tests/fixtures/sim/combat_sector.map";

void ToTheTitleMenu(PtySession& caller) {
  Expect(caller, "Press SPACE to report to the bridge");
  caller.Send(" ");
  Expect(caller, "Start simulator");
}

void ToTheBridge(PtySession& caller) {
  Expect(caller, FIRST_REPORT);
  SendAndSettle(caller, " ");
}

// The line the error trap adds to VOZIZO.ERR, up to the date.
std::string ErrorLine(int code, int location) {
  return "VedeDerav: ERROR #  " + std::to_string(code) + "  in Line " + std::to_string(location) +
         "  ON ";
}

struct DataFileCase {
  std::string name;
  std::function<void(FaultGame&)> spoil;  // what is missing or malformed
  bool simulator;                         // else the front end
  std::function<void(PtySession&)> play;  // up to the file and past it
  // The error trap's line, when the file is one the program cannot go on
  // without; else the program goes on, and the caller leaves.
  std::optional<std::string> errorLine;
  // When the program goes on: the one line it leaves in the error log
  // (after "VedeDerav: NOTE "), and the files it writes meanwhile.
  std::optional<std::string> note{};
  std::vector<std::string> written{};
  // The drop file was read before the failure: the error trap writes it back.
  bool dropFileRead = true;
};

void PrintTo(const DataFileCase& spoilt, std::ostream* out) { *out << spoilt.name; }

class DataFileTest : public ::testing::TestWithParam<DataFileCase> {};

// Every file of the game directory, by its path there, with its bytes.
std::map<std::string, std::string> Contents(const FaultGame& game) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(game.Path())) {
    if (!entry.is_regular_file()) continue;
    contents[fs::relative(entry.path(), game.Path()).string()] =
        testing::ReadFileBytes(entry.path().string());
  }
  return contents;
}

TEST_P(DataFileTest, GivesItsNoticeOrTheErrorTrapsLineNeverACrashOrAHang) {
  const DataFileCase& spoilt = GetParam();
  FaultGame game;
  if (spoilt.simulator) game.PutHandOff();
  spoilt.spoil(game);
  std::map<std::string, std::string> expected = Contents(game);
  expected.erase("NODE1.map");  // read by the simulator, deleted once it is read
  PtySession caller(spoilt.simulator ? game.Simulator() : game.FrontEnd());
  spoilt.play(caller);
  if (HasFatalFailure()) return;

  if (spoilt.errorLine) {
    EXPECT_EQ(caller.WaitForExit(STEP), std::optional<int>(EXIT_AFTER_ERROR))
        << caller.ScreenText();
    const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game.File("VOZIZO.ERR")));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(*spoilt.errorLine, 0), 0u) << log[0];
    expected["VOZIZO.ERR"] = testing::ReadFileBytes(game.File("VOZIZO.ERR"));
    if (spoilt.dropFileRead) {
      // The error trap still gives the BBS the caller's time.
      EXPECT_TRUE(game.DoorSysWrittenBack());
      expected[game.DoorSysName()] = testing::ReadFileBytes(game.File(game.DoorSysName()));
    }
  } else {
    EXPECT_TRUE(caller.Running());
    caller.HangUp();
    EXPECT_EQ(caller.WaitForExit(STEP), std::optional<int>(0));
    EXPECT_TRUE(game.DoorSysWrittenBack());
    expected[game.DoorSysName()] = testing::ReadFileBytes(game.File(game.DoorSysName()));
    if (spoilt.note) {
      const std::vector<std::string> log =
          TextLines(testing::ReadFileBytes(game.File("VOZIZO.ERR")));
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].rfind("VedeDerav: NOTE " + *spoilt.note + " ON ", 0), 0u) << log[0];
      expected["VOZIZO.ERR"] = testing::ReadFileBytes(game.File("VOZIZO.ERR"));
    }
    for (const std::string& name : spoilt.written) {
      EXPECT_TRUE(fs::exists(game.File(name))) << name;
      expected[name] = testing::ReadFileBytes(game.File(name));
    }
  }
  // Nothing else is written, and no file is left half-written or behind.
  std::map<std::string, std::string> left = Contents(game);
  left.erase("NODE1.map");  // a hand-off file that could not be read stays
  left.erase("VYNDAR.LOG");
  left.erase("Mscore.dat.lock");  // the score table's lock file stays for the next mission end
  for (const auto& [name, bytes] : left) EXPECT_TRUE(expected.contains(name)) << name;
  for (const auto& [name, bytes] : expected) EXPECT_EQ(left[name], bytes) << name;
  EXPECT_EQ(game.ProcessesLeftHere(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, DataFileTest,
    ::testing::Values(
        DataFileCase{"TheIntroMissing",
                     [](FaultGame& game) { fs::remove(game.File("vyndar10.dat")); }, false,
                     [](PtySession& caller) {
                       Expect(caller, "File not found!");
                       Expect(caller, "Start simulator");  // the title menu follows
                     }},
        DataFileCase{"AHelpPageMissing",
                     [](FaultGame& game) { fs::remove(game.File("vynin101.dat")); },
                     true,
                     [](PtySession& caller) {
                       ToTheBridge(caller);
                       caller.Send("?");
                       // After the notice's pause the page waits for a key.
                       Expect(caller, "File not found!");
                       caller.Send(" ");
                       Expect(caller, "Page 2 of 9");  // the help goes on
                     },
                     // The mission the call ends goes into the score files.
                     std::nullopt,
                     std::nullopt,
                     {"Mscore.dat", "HISCORES.LST"}},
        DataFileCase{"ABriefingMissing",
                     [](FaultGame& game) { fs::remove(game.File("vynb1.dat")); },
                     false,
                     [](PtySession& caller) {
                       ToTheTitleMenu(caller);
                       caller.Send("S");
                       Expect(caller, "What rank do you hold?");
                       caller.Send("C");
                       Expect(caller, "What shall we name your ship?");
                       caller.Send("Reliant\r");
                       Expect(caller, "Choose a mission");
                       caller.Send("2");
                       Expect(caller, "File not found!");
                       Expect(caller, FIRST_REPORT);  // the mission starts all the same
                     },
                     std::nullopt,
                     std::nullopt,
                     {"Mscore.dat", "HISCORES.LST"}},
        DataFileCase{"TheHailRepliesMissing",
                     [](FaultGame& game) {
                       fs::remove(game.File("MCOM.dat"));
                       fs::copy_file(COMBAT_SECTOR, game.File("NODE1.map"),
                                     fs::copy_options::overwrite_existing);
                     },
                     true,
                     [](PtySession& caller) {
                       ToTheBridge(caller);
                       // An enemy is in range: the hail gets an empty reply.
                       SendAndSettle(caller, "H");
                     },
                     std::nullopt,
                     "cannot open MCOM.dat: No such file or directory: every hail gets an empty "
                     "reply",
                     {"Mscore.dat", "HISCORES.LST"}},
        DataFileCase{"TheHailRepliesEmpty",
                     [](FaultGame& game) {
                       testing::WriteFileBytes(game.File("MCOM.dat"), "");
                       fs::copy_file(COMBAT_SECTOR, game.File("NODE1.map"),
                                     fs::copy_options::overwrite_existing);
                     },
                     true,
                     [](PtySession& caller) {
                       ToTheBridge(caller);
                       SendAndSettle(caller, "H");
                     },
                     std::nullopt,
                     "MCOM.dat holds 0 replies of 5: every hail gets an empty reply",
                     {"Mscore.dat", "HISCORES.LST"}},
        DataFileCase{
            "AScoreTableOfFourPlaces",
            [](FaultGame& game) {
              testing::WriteFileBytes(
                  game.File("Mscore.dat"),
                  "\"HISCORES.LST\"\r\n500,\"Captain Jo Smith\",\"U.S.S. Osprey\",\"Yes\"\r\n"
                  "0,\"None\",\"\",\"\"\r\n0,\"None\",\"\",\"\"\r\n0,\"None\",\"\",\"\"\r\n");
            },
            true,
            [](PtySession& caller) {
              ToTheBridge(caller);
              caller.Send("N");  // the mission completed: the result is recorded
              Expect(caller, "completed your mission!");
            },
            std::nullopt,
            "Mscore.dat holds 4 places of 10; the missing places are empty",
            {"Mscore.dat", "HISCORES.LST"}},
        DataFileCase{"AHandOffFileThatEndsEarly",
                     [](FaultGame& game) {
                       const std::string whole = testing::ReadFileBytes(game.File("NODE1.map"));
                       testing::WriteFileBytes(game.File("NODE1.map"),
                                               whole.substr(0, whole.size() / 2));
                     },
                     true, [](PtySession&) {}, ErrorLine(62, 11)},
        DataFileCase{"AConfigurationFileOfTwoLines",
                     [](FaultGame& game) {
                       testing::WriteFileBytes(game.File(game.ConfigurationName()),
                                               game.DoorSysName() + "\r\nStarbase BBS\r\n");
                     },
                     false,
                     [](PtySession&) {},
                     ErrorLine(62, 10),
                     std::nullopt,
                     {},
                     false},
        // A FIFO once held the door in open() for good; a binary file ended
        // it with status 0 and nothing said.
        DataFileCase{"AConfigurationThatIsAFifo",
                     [](FaultGame& game) {
                       fs::remove(game.File(game.ConfigurationName()));
                       ASSERT_EQ(::mkfifo(game.File(game.ConfigurationName()).c_str(), 0600), 0);
                     },
                     false,
                     [](PtySession&) {},
                     ErrorLine(75, 10),
                     std::nullopt,
                     {},
                     false},
        DataFileCase{"ABinaryConfiguration",
                     [](FaultGame& game) {
                       fs::copy_file(game.File("vyndar2"), game.File(game.ConfigurationName()),
                                     fs::copy_options::overwrite_existing);
                     },
                     false,
                     [](PtySession&) {},
                     ErrorLine(64, 10),
                     std::nullopt,
                     {},
                     false}),
    [](const auto& info) { return info.param.name; });

// A drop file with nothing in it, or with noise, is read as far as it goes
// (a field that is not there is empty or 0): a caller without time is sent
// back at once, a port that is no port is refused; the program ends by
// itself, never by a signal.
TEST(DropFileNoise, AnEmptyDropFileEndsTheSessionAtOnce) {
  FaultGame game;
  testing::WriteFileBytes(game.File(game.DoorSysName()), "");
  PtySession caller(game.FrontEnd());
  EXPECT_EQ(caller.WaitForExit(STEP), std::optional<int>(0));
  const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game.File("VYNDAR.LOG")));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("end: time used up"), std::string::npos) << log.back();
}

TEST(DropFileNoise, ADropFileOfRandomBytesEndsTheSessionWithoutACrash) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    FaultGame game;
    std::mt19937 random(seed);
    std::string noise(1 + random() % 2000, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    testing::WriteFileBytes(game.File(game.DoorSysName()), noise);
    PtySession caller(game.FrontEnd());
    const std::optional<int> exitCode = caller.WaitForExit(STEP);
    ASSERT_TRUE(exitCode.has_value()) << "seed " << seed << "\n" << caller.ScreenText();
    EXPECT_TRUE(*exitCode == 0 || *exitCode == EXIT_AFTER_ERROR)
        << "seed " << seed << ": " << *exitCode;
  }
}

}  // namespace
}  // namespace vyndar::e2e
