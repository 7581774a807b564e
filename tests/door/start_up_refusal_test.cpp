// The start-up refusals keep their reason for the sysop's standard error,
// and under --check (session.checkOnly) end before they show, wait or
// write anything. Also the program's own options.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "door/command_line.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

// Feeds start-up missing, misnamed or cut-off files, an old system version and a closed line, and
// checks how each refusal ends. One table of cases serves two paths: DoorInit, which keeps the
// reason in the session and beeps, and TakeSessionFiles under checkOnly, which throws the reason
// and must leave clock, console and log files alone. Cases() writes the files and Arguments()
// passes their paths to the fake system, so both come before the call under test.
// ReadProgramOptions is tested apart, on plain word lists without a door.
class StartUpRefusalTest : public DropFileTest {
 protected:
  // The count of opens starts from zero here, so a test can tell that the door itself never opened
  // the line.
  StartUpRefusalTest() {
    line.Close();
    line.opens = 0;
  }

  std::string Config(const std::string& dropFileLine) {
    return Put("node1.cfg", dropFileLine + "\r\nNorthern Relay BBS\r\nMarla\r\nStone\r\n");
  }

  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // with "@" for this test's directory
    const char* reason;                  // with "@" for this test's directory
  };

  std::string InDirectory(std::string text) const {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
      text.replace(at, 1, directory.string());
    }
    return text;
  }

  // Writes what the cases refer to, so it must run before any of them. Nothing creates
  // gone/DOOR.SYS, and the PCBOARD.SYS holds 9 bytes where 128 are needed. Config's result is
  // dropped because the case names the same file as "@/node1.cfg".
  std::vector<Case> Cases() {
    Put("short/PCBOARD.SYS", "too short");
    Config((directory / "gone/DOOR.SYS").string());
    Put("odd.cfg", InDirectory("@/CALLER.TXT\r\nBBS\r\nMarla\r\nStone\r\n"));
    Put("pcb.cfg", InDirectory("@/short/PCBOARD.SYS\r\nBBS\r\nMarla\r\nStone\r\n"));
    return {
        {"no configuration",
         {},
         "no configuration file is named on the command line (--help shows how)"},
        {"drop file not there",
         {"@/node1.cfg", "/FD"},
         "the drop file @/gone/DOOR.SYS that line 1 of the configuration file @/node1.cfg names "
         "is not there"},
        {"no drop-file name",
         {"@/odd.cfg"},
         "line 1 of the configuration file @/odd.cfg names \"@/CALLER.TXT\", which ends in none "
         "of the drop-file names the door knows (DOOR.SYS, DOOR32.SYS, DORINFOx.DEF, ...: "
         "see --help)"},
        {"short PCBOARD.SYS",
         {"@/pcb.cfg"},
         "no whole PCBOARD.SYS (128 bytes) for the drop file @/short/PCBOARD.SYS"},
    };
  }

  void Arguments(const std::vector<std::string>& arguments) {
    system.arguments.clear();
    for (const std::string& argument : arguments) system.arguments.push_back(InDirectory(argument));
  }
};

TEST_F(StartUpRefusalTest, EachRefusalKeepsItsReasonAndStillShowsItsScreen) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A fresh session for each case, or a reason left by the case before could pass for this
    // one's.
    session = DoorSession{};
    console.beeps = 0;
    Arguments(c.arguments);
    try {
      door.DoorInit();
      // Reached only if DoorInit returns normally; a refusal leaves by one of two exceptions, and
      // both are accepted because the reason is read from the session afterwards.
      ADD_FAILURE() << "the session started";
    } catch (const SessionEnded&) {
    } catch (const AbortedByError&) {
    }
    EXPECT_EQ(session.failureReason, InDirectory(c.reason));
    EXPECT_GE(console.beeps, 1) << "the refusal as the sysop sees it";
  }
}

TEST_F(StartUpRefusalTest, UnderACheckARefusalEndsBeforeItShowsWaitsOrWrites) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    session = DoorSession{};
    // Has to follow the reset above, which replaces the whole session, this flag included.
    session.checkOnly = true;
    console.beeps = 0;
    console.Screen().Clear();
    // The fake clock keeps adding up over the cases, so the wait is compared with its value before
    // this case, not with zero.
    const int64_t waitedBefore = clock.waitedMs;
    Arguments(c.arguments);
    try {
      door.TakeSessionFiles();
      ADD_FAILURE() << "the check found a session";
    } catch (const StartUpRefused& refused) {
      // In a check the reason travels in the exception itself, not by way of a screen.
      EXPECT_EQ(refused.reason, InDirectory(c.reason));
    }
    EXPECT_EQ(clock.waitedMs, waitedBefore);
    EXPECT_EQ(console.beeps, 0);
    EXPECT_EQ(console.Screen().At(8, 20).ch, ' ');
    EXPECT_FALSE(std::filesystem::exists(directory / "VOZIZO.ERR"));
    EXPECT_FALSE(std::filesystem::exists(directory / "VYNDAR.LOG"));
  }
}

// Configuration and drop file are both good here, so the version alone causes the refusal, and the
// names still empty at the end prove that neither file was read.
TEST_F(StartUpRefusalTest, AnOperatingSystemOlderThanVersionThreeIsRefusedBeforeAnyFile) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  Arguments({Config((directory / "DOOR.SYS").string()), "/FD"});
  system.osMajorVersion = 2;
  std::string shownAtThePause;
  clock.atEachWait = [&] {
    // Keeps row 2 as it stood at the first wait only; later waits may find another screen.
    if (shownAtThePause.empty()) shownAtThePause = console.Screen().RowText(2);
  };
  EXPECT_EQ(SessionEndCode([&] { door.DoorInit(); }), 0);
  EXPECT_EQ(shownAtThePause.substr(0, 54),
            "This program requires the use of DOS 3.x and above!!  ");
  EXPECT_EQ(clock.waitLengths.front(), 3000);
  EXPECT_EQ(line.opens, 0) << "no caller's line opened";
  EXPECT_EQ(session.callerName, "") << "no drop file read";
  EXPECT_EQ(session.bbsName, "") << "no configuration read";
}

// The files are valid and only the line cannot be opened, so the reason can come from nothing
// else.
TEST_F(StartUpRefusalTest, NoLineOnStandardIoKeepsItsReason) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  Arguments({Config((directory / "DOOR.SYS").string()), "/FD"});
  line.openable = false;
  EXPECT_EQ(SessionEndCode([&] { door.DoorInit(); }), 0);
  EXPECT_EQ(session.failureReason,
            "no caller's line: standard input or output is not open, and the caller is to be on "
            "them");
}

// Options are taken out of the word list whatever their case, and the rest keeps its order. Help
// wins over everything, then an unknown option, then a check: "--chek --help" asks for Help yet
// still reports "--chek", while "-x --check" is refused as unknown.
TEST(ProgramOptionsTest, HelpVersionCheckAndUnknownOptions) {
  const struct {
    std::vector<std::string> arguments;
    ProgramRequest request;
    std::vector<std::string> left;  // the words left for the session or check
    const char* unknown;
  } cases[] = {
      {{"node1.cfg", "/FD"}, ProgramRequest::Session, {"node1.cfg", "/FD"}, ""},
      {{"--help"}, ProgramRequest::Help, {}, ""},
      {{"-h"}, ProgramRequest::Help, {}, ""},
      {{"node1.cfg", "--HELP"}, ProgramRequest::Help, {"node1.cfg"}, ""},
      {{"--version"}, ProgramRequest::Version, {}, ""},
      {{"--version", "--help"}, ProgramRequest::Help, {}, ""},
      {{"--chek", "--help"}, ProgramRequest::Help, {}, "--chek"},
      {{"node1.cfg", "--check"}, ProgramRequest::Check, {"node1.cfg"}, ""},
      {{"node1.cfg", "/FD", "--Check"}, ProgramRequest::Check, {"node1.cfg", "/FD"}, ""},
      {{"node1.cfg", "--chek"}, ProgramRequest::UnknownOption, {"node1.cfg"}, "--chek"},
      {{"node1.cfg", "-x", "--check"}, ProgramRequest::UnknownOption, {"node1.cfg"}, "-x"},
      // Not options: the door's own words, a lone "-", a path with a "-" inside.
      {{"node-1.cfg", "-", "*"}, ProgramRequest::Session, {"node-1.cfg", "-", "*"}, ""},
  };
  for (const auto& c : cases) {
    const ProgramOptions options = ReadProgramOptions(c.arguments);
    const std::string trace = c.arguments.empty() ? "" : c.arguments.front();
    EXPECT_EQ(options.request, c.request) << trace;
    EXPECT_EQ(options.arguments, c.left) << trace;
    EXPECT_EQ(options.unknownWord, c.unknown) << trace;
  }
}

}  // namespace
}  // namespace vyndar
