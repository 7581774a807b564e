// Every start-up failure of the programs, run as a host with pipes runs a
// door: besides what the caller and the sysop's console are shown and what
// goes to VOZIZO.ERR, one line on standard error names the file and the
// reason, and the exit status is not 0. Standard error that is the
// caller's own line gets no such line.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct FailureCase {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> files;  // put in the game directory first
  const char* standardError;  // a regular expression of the whole of it
  bool errorLogged;           // VOZIZO.ERR gets its line
};

const std::string CONFIG_TAIL = "\r\nStarbase BBS\r\nJean\r\nLuc\r\n";

std::string RemoteDoorSys() {
  std::vector<std::string> lines =
      TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
  lines.at(0) = "COM1:";
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

const FailureCase CASES[] = {
    {"NoConfiguration",
     "vyndar10",
     {},
     {},
     R"(vyndar10: no configuration file is named on the command line \(--help shows how\)\n)",
     false},
    {"ConfigurationNotThere",
     "vyndar10",
     {"missing.cfg", "/FD"},
     {},
     R"(vyndar10: [^\n]*missing\.cfg[^\n]*No such file or directory )"
     R"(\(error 53 at 10, logged in VOZIZO\.ERR\)\n)",
     true},
    {"ConfigurationTooShort",
     "vyndar10",
     {"short.cfg", "/FD"},
     {{"short.cfg", "DOOR.SYS\r\nStarbase BBS\r\n"}},
     R"(vyndar10: [^\n]*short\.cfg[^\n]* \(error 62 at 10, logged in VOZIZO\.ERR\)\n)",
     true},
    {"NoDropFileName",
     "vyndar10",
     {"odd.cfg", "/FD"},
     {{"odd.cfg", "CALLER.TXT" + CONFIG_TAIL}},
     R"(vyndar10: line 1 of the configuration file odd\.cfg names "CALLER\.TXT", which ends in )"
     R"(none of the drop-file names the door knows )"
     R"(\(DOOR\.SYS, DOOR32\.SYS, DORINFOx\.DEF, \.\.\.: see --help\)\n)",
     false},
    {"DropFileNotThere",
     "vyndar10",
     {"node1.cfg", "/FD"},
     {{"node1.cfg", "node1/DOOR.SYS" + CONFIG_TAIL}},
     R"(vyndar10: the drop file node1/DOOR\.SYS that line 1 of the configuration file )"
     R"(node1\.cfg names is not there \(error 53 at 30, logged in VOZIZO\.ERR\)\n)",
     true},
    {"DropFileTooShort",
     "vyndar10",
     {"pcb.cfg"},
     {{"pcb.cfg", "PCBOARD.SYS" + CONFIG_TAIL}, {"PCBOARD.SYS", "-1 0 38400"}},
     R"(vyndar10: no whole PCBOARD\.SYS \(128 bytes\) for the drop file PCBOARD\.SYS\n)",
     false},
    {"UnknownOption",
     "vyndar10",
     {"node1.cfg", "--chek"},
     {},
     R"(vyndar10: unknown option --chek \(vyndar10 --help lists the options\)\n)",
     false},
    {"SimulatorWithoutHandOff",
     "vyndar2",
     {"node1.cfg", "/FD"},
     {{"node1.cfg", "DOOR.SYS" + CONFIG_TAIL}, {"DOOR.SYS", RemoteDoorSys()}},
     R"(vyndar2: no hand-off file NODE1\.map from the front end: )"
     R"(vyndar2 is started by vyndar10, not on its own\n)",
     false},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class StartUpFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  StartUpFailureTest() { fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive); }
  testing::TempDir game_;
};

TEST_P(StartUpFailureTest, SaysWhyInOneLineOnStandardError) {
  const FailureCase& c = GetParam();
  for (const auto& [name, bytes] : c.files) testing::WriteFileBytes(game_.File(name), bytes);
  const ProgramRun run = RunProgram({.path = game_.File(c.program),
                                     .arguments = c.arguments,
                                     .workingDirectory = game_.Path().string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(std::regex_match(run.error, std::regex(c.standardError))) << run.error;
  EXPECT_EQ(fs::exists(game_.File("VOZIZO.ERR")), c.errorLogged);
}

INSTANTIATE_TEST_SUITE_P(EachFailure, StartUpFailureTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Mystic and ENiGMA run doors on a pseudo-terminal that is the caller's
// standard input, output and error alike: the line would reach the caller.
TEST(StartUpFailureOnTheCallersLine, StandardErrorThatIsTheCallersLineGetsNoLine) {
  testing::TempDir game;
  fs::copy(VYNDAR_GAME_DIR, game.Path(), fs::copy_options::recursive);
  PtySession caller({.path = game.File("vyndar10"),
                     .arguments = {"missing.cfg", "/FD"},
                     .workingDirectory = game.Path().string()});
  EXPECT_EQ(caller.WaitForExit(10s), 2);
  EXPECT_EQ(caller.Received().find("vyndar10:"), std::string::npos) << caller.Received();
  EXPECT_TRUE(fs::exists(game.File("VOZIZO.ERR")));
}

// The sysop trying a command line on his own terminal sees the line once
// the program has put the terminal back.
TEST(StartUpFailureOnTheCallersLine, SysopsTerminalGetsTheLineAfterTheScreen) {
  testing::TempDir game;
  fs::copy(VYNDAR_GAME_DIR, game.Path(), fs::copy_options::recursive);
  PtySession sysop({.path = game.File("vyndar10"),
                    .arguments = {"missing.cfg"},
                    .workingDirectory = game.Path().string(),
                    .rows = 25,
                    .charset = Charset::Utf8});
  Expect(sysop, "Aborting");
  sysop.Send("x");
  EXPECT_EQ(sysop.WaitForExit(10s), 2);
  const std::string received = sysop.Received();
  const std::size_t line = received.find("cannot open missing.cfg: No such file or directory");
  ASSERT_NE(line, std::string::npos) << received;
  EXPECT_GT(line, received.rfind("Aborting")) << "after the error screen";
}

}  // namespace
}  // namespace vyndar::e2e
