// The programs' own options, run as a sysop runs them from a shell or a
// script: --help and --version on standard output, --check's findings,
// an unknown option refused; none of them creates or touches a file.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/identity.h"
#include "tests/e2e/expect.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the game directory, holding a valid node1.cfg and DOOR.SYS. The
// programs are started from that copy and in it, so a test can take a Listing before its runs and
// compare it afterwards to show that nothing was created or changed.
class ProgramOptionsTest : public ::testing::Test {
 protected:
  ProgramOptionsTest() {
    // The programs come along with the copy: Run starts them by their path inside game_.
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    // A remote caller on serial port 2 of a DOOR.SYS.
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    // The checks of --check rely on both replaced lines: "COM2:" is reported as "(port 2)" for the
    // serial device, and the name in capitals comes back as "James T Kirk". at() throws if the
    // sample is too short to have these lines.
    lines.at(0) = "COM2:";
    lines.at(9) = "JAMES T KIRK";
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    testing::WriteFileBytes(game_.File("DOOR.SYS"), bytes);
    Configure("node1.cfg", "DOOR.SYS");
  }

  void Configure(const std::string& name, const std::string& dropFile) {
    testing::WriteFileBytes(game_.File(name), dropFile + "\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
  }

  // The working directory is the game directory, so a test can pass bare names such as node1.cfg,
  // and the drop file named there is found the same way.
  ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}) {
    return RunProgram({.path = game_.File(program),
                       .arguments = arguments,
                       .workingDirectory = game_.Path().string(),
                       .environment = environment});
  }

  // Every file of the game directory with its size and modification time.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing() const {
    // Keyed by path, so two listings compare equal whatever order the directory is walked in. A
    // rewrite that keeps the size still shows in the modification time, while merely reading a
    // file changes nothing here.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game_.Path())) {
      // Only regular files have a meaningful size; a directory counts as 0 and is compared by its
      // modification time.
      const std::uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
      listing[entry.path().string()] = {size, entry.last_write_time()};
    }
    return listing;
  }

  testing::TempDir game_;
};

TEST_F(ProgramOptionsTest, HelpAndVersionGoToStandardOutputAndTouchNoFile) {
  const auto before = Listing();
  const std::string version = std::string(" (Vyndar Dralhune) ") + GAME_VERSION + "\n";
  for (const char* program : {"vyndar10", "vyndar2", "vyndar-monitor"}) {
    for (const char* option : {"--version"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const ProgramRun run = Run(program, {option});
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.out, program + version);
      EXPECT_EQ(run.error, "");
    }
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const ProgramRun run = Run(program, {option});
      EXPECT_EQ(run.exitCode, 0);
      // The space after the name makes the match exact: "Usage: vyndar10 " would not do for
      // vyndar2.
      EXPECT_TRUE(run.out.starts_with("Usage: " + std::string(program) + " ")) << run.out;
      EXPECT_NE(run.out.find(std::string(program) + "(6)"), std::string::npos) << run.out;
      EXPECT_EQ(run.error, "");
    }
  }
  // A door program's help: its command lines, the words after the
  // configuration path with their help, the options and the variables.
  const ProgramRun help = Run("vyndar10", {"node1.cfg", "--HELP"});
  // The option is given in capitals and after a configuration path, and still has to bring up the
  // help with exit code 0.
  EXPECT_EQ(help.exitCode, 0);
  for (const char* text :
       {"vyndar10 /bbs/doors/vyndar/vyndar.cfg /FD\n", "vyndar10 LOCAL\n",
        "vyndar10 /bbs/doors/vyndar/node1.cfg --check\n",
        "\n  LOCAL             the sysop alone on this terminal",
        "\n  /FD               the caller is on standard input and output",
        "\n  %IRQ%             with \"/\" or \"*\"", "\n  --check           read the",
        "\n  -h, --help        show this help\n", "\n  VYNDAR_LINE       the serial device",
        "PCBDRIVE PCBDIR PCBNODE WCNODEID\n", "\n  VYNDAR_SEED "}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
  }
  // A line of 79 characters fits an 80-column terminal without touching its last column, where
  // some terminals wrap.
  for (const std::string& line : TextLines(help.out)) EXPECT_LE(line.size(), 79u) << line;
  EXPECT_NE(Run("vyndar2", {"--help"}).out.find("\n  VYNDAR_HANDOFF "), std::string::npos);
  EXPECT_EQ(Listing(), before);
}

TEST_F(ProgramOptionsTest, UnknownOptionIsRefusedOnStandardErrorAndTouchesNoFile) {
  const auto before = Listing();
  // The configuration is a valid one, so the misspelt option is the only reason to refuse. Exit
  // code 2 keeps this apart from the 1 that --check gives when no session would start.
  const ProgramRun run = Run("vyndar10", {"node1.cfg", "--chek"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.error, "vyndar10: unknown option --chek (vyndar10 --help lists the options)\n");
  EXPECT_EQ(Listing(), before);

  const ProgramRun monitor = Run("vyndar-monitor", {"--chek"});
  EXPECT_EQ(monitor.exitCode, 2);
  EXPECT_TRUE(monitor.error.starts_with("Usage: vyndar-monitor NODE\n")) << monitor.error;
}

TEST_F(ProgramOptionsTest, CheckSaysWhatASessionWouldFindAndStartsNothing) {
  // The values are all different where the report shows them, so a mix-up of lines would be
  // noticed: comm type 2, descriptor 7, security level 30, 44 minutes, node 4. The 1 before the
  // node is what gives "ANSI              yes".
  testing::WriteFileBytes(game_.File("DOOR32.SYS"),
                          "2\r\n7\r\n38400\r\nStarbase BBS\r\n12\r\nAda Quinn\r\nAda\r\n30\r\n"
                          "44\r\n1\r\n4\r\n");
  Configure("node4.cfg", "DOOR32.SYS");
  // This configuration can be read but its drop file is never made; missing.cfg below is never
  // written at all. The two failures must be told apart in the report.
  Configure("gone.cfg", "node9/DOOR.SYS");
  const std::string game = game_.Path().string();
  // The report names the user the program runs as, which is the user running the test, so the
  // expected text is looked up and not fixed. That user needs an entry in the user database.
  const std::string user = getpwuid(geteuid())->pw_name;
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int exitCode;
    std::vector<std::string> lines;  // each a whole line of the output, "@" the game directory
  };
  // Exit code 0 goes with "A session would start." and 1 with "No session would start". A socket
  // descriptor that is not connected still gives 0, because the host hands it over only at the
  // real start; a serial device that cannot be opened gives 1.
  const Case cases[] = {
      {"DOOR.SYS on standard I/O",
       {"node1.cfg", "/FD", "--check"},
       {},
       0,
       {"Configuration     @/node1.cfg", "Drop file         DOOR.SYS at @/DOOR.SYS",
        "Caller            James T Kirk", "Minutes left      60", "Security level    10",
        "Node              1", "Caller's line     standard input and output (/FD)",
        "ANSI              not in the drop file; the door asks the caller's terminal",
        "Game directory    @, writable by " + user,
        "  Mscore.dat      not there yet, made when first written",
        "  HISCORES.LST    not there yet, made when first written",
        "  VOZIZO.ERR      not there yet, made when first written",
        "  VYNDAR.LOG      not there yet, made when first written", "A session would start."}},
      {"DOOR32.SYS with a socket",
       {"node4.cfg", "--check"},
       {},
       0,
       {"Drop file         DOOR32.SYS at @/DOOR32.SYS", "Caller            Ada Quinn",
        "Minutes left      44", "Security level    30", "Node              4",
        "Caller's line     socket descriptor 7, as DOOR32.SYS says (comm type 2); no connected "
        "socket now, which the host hands over as it starts the door: without it, standard "
        "input and output",
        "ANSI              yes", "A session would start."}},
      {"serial device that is not there",
       {"node1.cfg", "--check"},
       {"VYNDAR_LINE=" + game + "/ttyUSB9"},
       1,
       {"Caller's line     serial device @/ttyUSB9 (port 2)",
        "No session would start: the serial device @/ttyUSB9 cannot be opened: No such file or "
        "directory"}},
      {"drop file not there",
       {"gone.cfg", "/FD", "--check"},
       {},
       1,
       {"No session would start: the drop file node9/DOOR.SYS that line 1 of the configuration "
        "file gone.cfg names is not there"}},
      {"configuration not there",
       {"missing.cfg", "--check"},
       {},
       1,
       {"No session would start: the configuration file: cannot open missing.cfg: No such file "
        "or directory (error 53 at 10)"}},
      {"no configuration",
       {"--check"},
       {},
       1,
       {"Game directory    @, writable by " + user,
        "No session would start: no configuration file is named on the command line (--help "
        "shows how)"}},
      {"LOCAL",
       {"LOCAL", "--check"},
       {},
       0,
       {"Session           LOCAL: the sysop alone on this terminal, no configuration or drop file",
        "Caller's line     none: a local session, the sysop at this console",
        "A session would start."}},
  };
  // Taken after the extra drop file and configurations are written, so only what the programs do
  // can make a difference.
  const auto before = Listing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = Run("vyndar10", c.arguments, c.environment);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Even the reasons why no session would start belong to the report on standard output, so
    // standard error stays empty.
    EXPECT_EQ(run.error, "");
    const std::vector<std::string> lines = TextLines(run.out);
    for (std::string expected : c.lines) {
      // With the game in /tmp/g, "DOOR.SYS at @/DOOR.SYS" becomes "DOOR.SYS at /tmp/g/DOOR.SYS".
      // Each search begins at the front again, so the loop ends only because the path put in
      // contains no "@" itself.
      for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@')) {
        expected.replace(at, 1, game);
      }
      // A whole line must match, but its place does not matter and the report may hold further
      // lines.
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n"
                                                                              << run.out;
    }
  }
  EXPECT_EQ(Listing(), before);
}

TEST_F(ProgramOptionsTest, CheckAsTheBbsUserSaysWhichFilesCannotBeWritten) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  // The game directory belongs to root, as after an install by hand; the
  // score table is there already.
  testing::WriteFileBytes(game_.File("Mscore.dat"), "\"HISCORES.LST\"\r\n");
  // Mode 0755: the door's user can enter the directory and read it, but cannot create files there.
  // Mscore.dat exists and VOZIZO.ERR does not, which brings out both wordings, "CANNOT be written"
  // and "CANNOT be made".
  fs::permissions(game_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  // Run has no way to change the user, so RunProgram is called directly; the test process itself
  // keeps its own user.
  const ProgramRun run = RunProgram({.path = game_.File("vyndar10"),
                                     .arguments = {"node1.cfg", "/FD", "--check"},
                                     .workingDirectory = game_.Path().string(),
                                     .inChild = [&] { testing::BecomeUser(*door); }});
  // Files that cannot be written are a warning and not a refusal: the exit code stays 0, and the
  // closing line says they will fail the session later.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.error;
  const std::vector<std::string> lines = TextLines(run.out);
  for (const std::string& expected :
       {"Game directory    " + game_.Path().string() + ", NOT writable by vyndar-door",
        std::string("  Mscore.dat      CANNOT be written: Permission denied"),
        std::string("  VOZIZO.ERR      CANNOT be made: the directory is not writable"),
        std::string("A session would start. The files above that cannot be written will fail "
                    "it later.")}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n"
                                                                            << run.out;
  }
}

}  // namespace
}  // namespace vyndar::e2e
