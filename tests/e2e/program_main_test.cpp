// The programs' common top level, run as a real program (door_probe) on a
// pseudo-terminal: how each ending becomes an exit code, the error trap for
// failures nobody handled, the start of the other program in place of this
// one, and the terminal put back every time.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "door/program_main.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The terminal's mode, in shell: "icanon echo " when it is put back,
// "-icanon -echo " while a program holds it raw.
const std::string TERMINAL_MODE =
    R"sh("$(stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' ')")sh";

// Runs the probe, then shows the terminal's mode on a line "after: ..."
// and ends with the probe's exit code.
const std::string WRAPPER =
    R"sh("$0" "$@"; code=$?; printf '\r\nafter: %s\r\n' )sh" + TERMINAL_MODE + "; exit $code";

// A program that shows its arguments and the terminal's mode as it starts.
const std::string NEXT_PROGRAM =
    "#!/bin/sh\n"
    R"sh(printf 'next: %s | %s\r\n' "$*" )sh" +
    TERMINAL_MODE + "\nexit 5\n";

constexpr const char* RESTORED = "after: icanon echo";

class ProgramMainTest : public ::testing::Test {
 protected:
  PtySession Run(const std::string& action, const std::vector<std::string>& doorArguments,
                 const fs::path& probe = VYNDAR_DOOR_PROBE) {
    PtyProgram program{.path = "/bin/sh",
                       .arguments = {"-c", WRAPPER, probe.string()},
                       .workingDirectory = game_.Path().string(),
                       .environment = {"PATH=/usr/bin:/bin", "VYNDAR_PROBE=" + action}};
    program.arguments.insert(program.arguments.end(), doorArguments.begin(), doorArguments.end());
    return PtySession(program);
  }

  void PlaceProgram(const fs::path& path, const std::string& contents) {
    testing::WriteFileBytes(path.string(), contents);
    fs::permissions(path, fs::perms::owner_all);
  }

  std::string File(const std::string& name) const {
    return testing::ReadFileBytes(game_.File(name));
  }

  // The sysop sees the error notice; a local key ends its pause early.
  static void ExpectNotice(PtySession& session, const std::string& text) {
    ASSERT_TRUE(session.WaitForText(text + "  Aborting.......", 5s)) << session.ScreenText();
    session.Send("x");
  }

  // The line: the head, the date and time, and " - " with the failure's
  // own text when it has one.
  static void ExpectErrorLogLine(const std::string& log, const std::string& head,
                                 const std::string& text = "") {
    static const std::regex stamp(" ON \\d\\d-\\d\\d-\\d{4} AT \\d\\d:\\d\\d:\\d\\d");
    const std::string tail = (text.empty() ? "" : " - " + text) + "\r\n";
    ASSERT_TRUE(log.starts_with(head)) << log;
    ASSERT_TRUE(log.ends_with(tail)) << log;
    EXPECT_TRUE(
        std::regex_match(log.substr(head.size(), log.size() - head.size() - tail.size()), stamp))
        << log;
  }

  testing::TempDir game_;
};

TEST_F(ProgramMainTest, EachEndingBecomesAnExitCodeWithTheTerminalPutBack) {
  struct Case {
    const char* action;
    int exitCode;
    const char* notice;   // the error trap's text, or nothing
    const char* logHead;  // the error log's line up to its date
  };
  const Case cases[] = {
      {"end:7", 7, nullptr, nullptr},
      {"", 0, nullptr, nullptr},
      {"fail:53:30", EXIT_AFTER_ERROR, "File not found", "VedeDerav: ERROR #  53  in Line 30 "},
      {"index", EXIT_AFTER_ERROR, "Subscript out of range", "VedeDerav: ERROR #  9  in Line 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fs::remove(game_.File("VOZIZO.ERR"));
    PtySession sysop = Run(c.action, {"LOCAL"});
    if (c.notice != nullptr) ExpectNotice(sysop, c.notice);
    EXPECT_EQ(sysop.WaitForExit(10s), c.exitCode);
    EXPECT_EQ(File("probe-mode.txt"), "raw");
    EXPECT_NE(sysop.ScreenText().find(RESTORED), std::string::npos) << sysop.ScreenText();
    if (c.logHead != nullptr) {
      ExpectErrorLogLine(File("VOZIZO.ERR"), c.logHead);
    } else {
      EXPECT_FALSE(fs::exists(game_.File("VOZIZO.ERR")));
    }
  }
}

TEST_F(ProgramMainTest, CallerOnStandardIoNeverSeesTheSysopsErrorNotice) {
  PtySession caller = Run("fail:53:30", {"DOOR.CFG", "/FD"});
  EXPECT_EQ(caller.WaitForExit(10s), EXIT_AFTER_ERROR);
  EXPECT_EQ(caller.Received().find("Aborting"), std::string::npos);
  EXPECT_EQ(caller.Received().find("\x1b["), std::string::npos) << "nothing but the wrapper's line";
  ExpectErrorLogLine(File("VOZIZO.ERR"), "VedeDerav: ERROR #  53  in Line 30 ");
}

TEST_F(ProgramMainTest, OtherProgramReplacesThisOneWithTheSameArguments) {
  PlaceProgram(game_.Path() / "next", NEXT_PROGRAM);
  PtySession sysop = Run("start:next", {"LOCAL", "X"});
  ASSERT_TRUE(sysop.WaitForText("next: ", 5s)) << sysop.ScreenText();
  EXPECT_EQ(sysop.WaitForExit(5s), 5);  // the other program's own exit code
  EXPECT_NE(sysop.ScreenText().find("next: LOCAL X | icanon echo"), std::string::npos)
      << sysop.ScreenText();
  EXPECT_EQ(File("probe-mode.txt"), "raw");
}

TEST_F(ProgramMainTest, CallersLineIsPutBackBeforeTheOtherProgramStarts) {
  testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nTest BBS\r\nSam\r\nSysop\r\n");
  fs::copy_file(fs::path(VYNDAR_SOURCE_DIR) / "tests/fixtures/dropfiles/doorsys/DOOR.SYS",
                game_.File("DOOR.SYS"));
  PlaceProgram(game_.Path() / "next", NEXT_PROGRAM);
  PtySession caller = Run("init+start:next", {"DOOR.CFG", "/FD"});
  EXPECT_EQ(caller.WaitForExit(5s), 5);
  EXPECT_EQ(File("probe-mode.txt"), "raw");  // the line, while the door had it
  EXPECT_NE(caller.ScreenText().find("next: DOOR.CFG /FD | icanon echo"), std::string::npos)
      << caller.ScreenText();
}

TEST_F(ProgramMainTest, OtherProgramIsFoundBesideTheRunningOne) {
  fs::create_directory(game_.Path() / "bin");
  fs::copy_file(VYNDAR_DOOR_PROBE, game_.Path() / "bin" / "door_probe");
  PlaceProgram(game_.Path() / "bin" / "next", NEXT_PROGRAM);
  PtySession sysop = Run("start:next", {"LOCAL"}, game_.Path() / "bin" / "door_probe");
  EXPECT_EQ(sysop.WaitForExit(5s), 5);
  EXPECT_NE(sysop.ScreenText().find("next: LOCAL | icanon echo"), std::string::npos)
      << sysop.ScreenText();
}

TEST_F(ProgramMainTest, OtherProgramThatCannotStartGoesToTheErrorTrap) {
  struct Case {
    const char* name;
    const char* contents;  // nothing: there is no such file
    const char* notice;
    const char* logHead;
    std::string text;  // the failure's own, in the log
  };
  const Case cases[] = {
      {"missing", nullptr, "File not found", "VedeDerav: ERROR #  53  in Line 0 ",
       "cannot find the program missing"},
      {"not-a-program", "plain text\n", "Path/File access error",
       "VedeDerav: ERROR #  75  in Line 0 ",
       "cannot start " + game_.File("not-a-program") + ": Exec format error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(game_.File("VOZIZO.ERR"));
    if (c.contents != nullptr) PlaceProgram(game_.Path() / c.name, c.contents);
    PtySession sysop = Run(std::string("start:") + c.name, {"LOCAL"});
    ExpectNotice(sysop, c.notice);
    EXPECT_EQ(sysop.WaitForExit(10s), EXIT_AFTER_ERROR);
    EXPECT_NE(sysop.ScreenText().find(RESTORED), std::string::npos) << sysop.ScreenText();
    ExpectErrorLogLine(File("VOZIZO.ERR"), c.logHead, c.text);
  }
}

}  // namespace
}  // namespace vyndar::e2e
