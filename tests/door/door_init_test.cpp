// Session start-up: the command line, the configuration file with its
// placeholders, the local session, the drop file and the line.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "door/command_line.h"
#include "door/config_file.h"
#include "door/dropfile/readers.h"
#include "platform/outcome.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

// An option counts when it stands as a word of its own, in either case. The slashes and names
// inside a path must not be taken for options: /usr/local/bbs/door.cfg does not make the session
// local, and /fdoors/door.cfg does not turn on FOSSIL mode. The path keeps its spelling, as
// DOOR.CFG shows.
TEST(CommandLineTest, OptionsAndTheConfigurationPath) {
  const struct {
    const char* line;
    // The value that stands in for %IRQ%. It takes effect after a slash or an asterisk: "/%IRQ%"
    // with 7 gives 7 and "* %IRQ%" with 9 gives 9, but a bare "%IRQ%" leaves the number at 0.
    const char* irqVariable;
    const char* configPath;
    bool local;
    int16_t irq;
    int16_t fossil;
  } cases[] = {
      {"door.cfg /5", "", "door.cfg", false, 5, 0},
      {"door.cfg /12", "", "door.cfg", false, 12, 0},
      {"door.cfg /FD", "", "door.cfg", false, 0, 1},
      {"door.cfg /fd", "", "door.cfg", false, 0, 1},
      {"DOOR.CFG LOCAL", "", "DOOR.CFG", true, 0, 0},
      {"LOCAL", "", "", true, 0, 0},
      {"local", "", "", true, 0, 0},
      {"door.cfg /%IRQ%", "7", "door.cfg", false, 7, 0},
      {"door.cfg * %IRQ%", "9", "door.cfg", false, 9, 0},
      {"door.cfg %IRQ%", "9", "door.cfg", false, 0, 0},
      {"/home/bbs/doors/vyndar/door.cfg", "", "/home/bbs/doors/vyndar/door.cfg", false, 0, 0},
      {"/usr/local/bbs/door.cfg /FD", "", "/usr/local/bbs/door.cfg", false, 0, 1},
      {"/fdoors/door.cfg", "", "/fdoors/door.cfg", false, 0, 0},
      {"", "", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.line, c.irqVariable);
    EXPECT_EQ(parsed.configPath, c.configPath) << c.line;
    EXPECT_EQ(parsed.local, c.local) << c.line;
    EXPECT_EQ(parsed.irqNumber, c.irq) << c.line;
    EXPECT_EQ(parsed.fossilMode, c.fossil) << c.line;
  }
}

// Words must match in full: /NODES=3, /SYSOPS and /UTF8X are passed over without a complaint, and
// utf8 or printable inside a path chooses no charset. When /UTF8 follows /PRINTABLE, UTF-8 holds.
TEST(CommandLineTest, TheHostsWords) {
  const struct {
    const char* line;
    CallerCharset charset;
    int16_t node;
    // The node word that gave no usable number, in capitals, and empty when there is nothing to
    // complain about. Zero, no digits, digits with a letter behind them and 99999, which does not
    // fit 16 bits, all end up here, and the node stays 0.
    const char* badNodeWord;
    bool sysop;
    int16_t fossil;
  } cases[] = {
      {"node1.cfg /FD", CallerCharset::Cp437, 0, "", false, 1},
      {"node1.cfg /FD /PRINTABLE", CallerCharset::Printable, 0, "", false, 1},
      {"node1.cfg /utf8 /fd", CallerCharset::Utf8, 0, "", false, 1},
      {"node1.cfg /PRINTABLE /UTF8", CallerCharset::Utf8, 0, "", false, 0},
      {"/bbs/utf8/printable.cfg", CallerCharset::Cp437, 0, "", false, 0},
      {"node.cfg /FD /NODE=12", CallerCharset::Cp437, 12, "", false, 1},
      {"node.cfg /node=3 /SYSOP", CallerCharset::Cp437, 3, "", true, 0},
      {"node.cfg /NODE=", CallerCharset::Cp437, 0, "/NODE=", false, 0},
      {"node.cfg /NODE=0", CallerCharset::Cp437, 0, "/NODE=0", false, 0},
      {"node.cfg /NODE=7x", CallerCharset::Cp437, 0, "/NODE=7X", false, 0},
      {"node.cfg /NODE=99999", CallerCharset::Cp437, 0, "/NODE=99999", false, 0},
      {"node.cfg /NODES=3 /SYSOPS /UTF8X", CallerCharset::Cp437, 0, "", false, 0},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.line, "");
    EXPECT_EQ(parsed.charset, c.charset) << c.line;
    EXPECT_EQ(parsed.nodeNumber, c.node) << c.line;
    EXPECT_EQ(parsed.badNodeWord, c.badNodeWord) << c.line;
    EXPECT_EQ(parsed.sysopAtConsole, c.sysop) << c.line;
    EXPECT_EQ(parsed.fossilMode, c.fossil) << c.line;
    EXPECT_FALSE(parsed.local) << c.line;
  }
}

TEST(CommandLineTest, TheHostsWordsAreListedForTheHelp) {
  for (const std::string_view host : {"/PRINTABLE", "/UTF8", "/NODE=", "/SYSOP"}) {
    const auto row = std::find_if(COMMAND_WORDS.begin(), COMMAND_WORDS.end(),
                                  [&](const CommandWord& word) { return word.word == host; });
    // This has to stop the test, because the next line reads through the iterator.
    ASSERT_NE(row, COMMAND_WORDS.end()) << host;
    EXPECT_FALSE(row->help.empty()) << host;
  }
}

// A variable that is not set comes back from the lookup as an empty string, and its placeholder
// then vanishes from the path, as node%PCBNODE% becomes node.
TEST(ConfigurationTest, PlaceholdersAreReplacedByTheEnvironment) {
  const auto environment = [](const std::string& name) -> std::string {
    if (name == "PCBDRIVE") return "C:";
    if (name == "PCBDIR") return "\\PCB";
    return "";
  };
  EXPECT_EQ(ReplacePlaceholders("%PCBDRIVE%%PCBDIR%\\PCBOARD.SYS", environment),
            "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(ReplacePlaceholders("/bbs/node%PCBNODE%/DOOR.SYS", environment), "/bbs/node/DOOR.SYS");
  // One replacement is made for this placeholder. The first %WCNODEID% becomes nothing, which
  // leaves the double slash, and the second stays in the path as it was written.
  EXPECT_EQ(ReplacePlaceholders("/bbs/%WCNODEID%/%WCNODEID%/DOOR.SYS", environment),
            "/bbs//%WCNODEID%/DOOR.SYS");
}

class DoorInitTest : public DropFileTest {
 protected:
  // The line as at program start: closed and never opened.
  DoorInitTest() {
    line.Close();
    // With the count at 0, line.opens tells what DoorInit did: 1 after a remote start, 0 after a
    // local one or one that failed early.
    line.opens = 0;
  }

  // A configuration file naming the drop file, and the command line.
  void Configure(const std::string& dropFileLine, const std::string& options = "",
                 const std::string& extraLines = "") {
    const std::string config = Put(
        "Door.cfg", dropFileLine + "\r\n Northern Relay BBS \r\nMarla\r\nStone\r\n" + extraLines);
    // This replaces the whole argument list, so a test that adds words of its own must do so after
    // calling Configure.
    system.arguments = {config};
    if (!options.empty()) system.arguments.push_back(options);
  }
};

TEST_F(DoorInitTest, ReadsTheConfigurationAndTheDropFileAndOpensTheLine) {
  // The file is stored in lower case while the configuration asks for DOOR.SYS, so the start also
  // depends on finding it whatever the case of its name.
  Put("node3/door.sys", "COM2:\n19200\n8\n3\n38400\nY\nN\nN\nN\nAda Quinn\n");
  system.environment["PCBDIR"] = (directory / "node").string();
  system.environment["PCBNODE"] = "3";
  // PCBDRIVE is not set and gives nothing, PCBDIR ends in "node" and PCBNODE is 3, so the path
  // comes out as node3/DOOR.SYS below the test's directory.
  Configure("%PCBDRIVE%%PCBDIR%%PCBNODE%/DOOR.SYS", "/FD");
  door.DoorInit();

  EXPECT_EQ(session.configPath, (directory / "Door.cfg").string());
  // The path keeps the configured spelling, not that of the file found on disk.
  EXPECT_EQ(session.dropFilePath, (directory / "node3/DOOR.SYS").string());
  EXPECT_EQ(session.bbsName, "Northern Relay BBS");
  EXPECT_EQ(session.sysopName, "Marla Stone");
  EXPECT_EQ(session.dropFileKind, KIND_DOOR_SYS);
  EXPECT_EQ(session.callerName, "Ada Quinn");
  EXPECT_EQ(session.firstName, "Ada");
  EXPECT_EQ(session.localOnly, 0);
  EXPECT_EQ(session.fossilMode, 1);
  // 21 * 60 + 7 = 1267, the minute of the day at 21:07.
  EXPECT_EQ(session.doorStartMinute, 21 * 60 + 7);
  EXPECT_EQ(line.opens, 1);
  EXPECT_TRUE(line.lastOptions.fossil);
  EXPECT_EQ(line.lastOptions.comPort, 2);
  EXPECT_TRUE(line.IsOpen());
}

TEST_F(DoorInitTest, LocalSessionNeedsNoFiles) {
  // No vyndar.cfg is written here. The word makes the session local before the file would be
  // needed, so its absence must not matter.
  system.arguments = {"vyndar.cfg", "local"};
  door.DoorInit();
  EXPECT_EQ(session.callerName, "SysOp");
  EXPECT_EQ(session.firstName, "SysOp");
  EXPECT_EQ(session.minutesAllowed, 999);
  EXPECT_EQ(session.timesOn, 1);
  EXPECT_EQ(session.bbsName, "Local");
  EXPECT_EQ(session.comPort, 1);
  EXPECT_EQ(session.isSysop, 1);
  EXPECT_EQ(session.localOnly, 1);
  EXPECT_EQ(session.nodeNumber, 1);
  EXPECT_EQ(session.localDisplay, -1);
  EXPECT_EQ(session.logonTime, "21:07");
  EXPECT_EQ(session.logonMinute, 21 * 60 + 7);
  // Month, day and year with two digits each and no separators.
  EXPECT_EQ(session.lastCallDate, "032126");
  EXPECT_EQ(session.baudText, "LOCAL");
  EXPECT_EQ(session.lockedBaudText, "LOCAL");
  EXPECT_EQ(session.ansiMode, -1);
  EXPECT_EQ(session.colourMode, -1);
  EXPECT_EQ(session.minutesLeft, 999);
  EXPECT_EQ(line.opens, 0);
  // The option was given in lower case, but the stored command line holds it in capitals.
  EXPECT_NE(session.commandLine.find("LOCAL"), std::string::npos);
}

TEST_F(DoorInitTest, NoConfigurationFileNamed) {
  system.arguments = {};
  // A missing argument is no runtime failure: the door beeps, shows a box for 3 seconds and ends
  // the session with code 0.
  EXPECT_EQ(SessionEndCode([&] { door.DoorInit(); }), 0);
  EXPECT_EQ(console.beeps, 1);
  // substr counts from 0, so the 41 characters of the message begin in column 20 of the row.
  EXPECT_EQ(console.Screen().RowText(20).substr(19, 41),
            "No Configuration file has been specified!");
  EXPECT_EQ(console.Screen().At(8, 20).ch, '#');
  EXPECT_EQ(clock.waitedMs, 3000);
  EXPECT_EQ(line.opens, 0);
}

TEST_F(DoorInitTest, ConfigurationFileThatCannotBeReadIsARuntimeFailure) {
  system.arguments = {(directory / "missing.cfg").string()};
  try {
    door.DoorInit();
    ADD_FAILURE() << "a missing configuration file was taken";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_FILE_NOT_FOUND);
  }
  // This file can be read but stops after the BBS name. The sysop's two name lines are missing,
  // and that is a failure as well, not a pair of empty names.
  system.arguments = {Put("short.cfg", "DOOR.SYS\r\nBBS\r\n")};
  EXPECT_THROW(door.DoorInit(), RuntimeFailure);
}

// The failure's code and text when DoorInit fails, else "started".
std::string StartSays(Door& door) {
  try {
    door.DoorInit();
    return "started";
  } catch (const RuntimeFailure& failure) {
    return std::to_string(failure.code()) + " " + failure.what();
  } catch (const SessionEnded& ended) {
    // A session that ends quietly also becomes text, so a test that expects a message fails with
    // the exit code in view instead of with a stray exception.
    return "session ended with " + std::to_string(ended.exitCode);
  }
}

// A FIFO as the configuration once held the door in open() for good.
TEST_F(DoorInitTest, AConfigurationThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = (directory / "node1.cfg").string();
  // Without the FIFO the path would not exist, and the test would meet a different failure from
  // the one it is about.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, directory.string()}) {
    SCOPED_TRACE(path);
    system.arguments = {path, "/FD"};
    const std::string says = StartSays(door);
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with the code and the path. What follows "it is a" differs between the FIFO and the
    // directory and is left open.
    EXPECT_EQ(says.rfind("75 the configuration file: cannot open " + path + ": it is a ", 0), 0u)
        << says;
    EXPECT_NE(says.find(", not a regular file"), std::string::npos) << says;
    EXPECT_EQ(line.opens, 0);
  }
}

// A binary file as the configuration once ended with status 0 and nothing
// said: its line 1 names no drop file.
TEST_F(DoorInitTest, ABinaryConfigurationSaysWhatIsWrong) {
  // The length 9 is given because the text ends in two zero bytes, at which a plain C string would
  // stop. The literal is split after \x7f because the E of ELF is a hex digit and would be read as
  // part of the escape.
  const std::string config = Put("node1.cfg", std::string("\x7f"
                                                          "ELF\x02\x01\x01\0\0",
                                                          9) +
                                                  "\r\nBBS\r\nA\r\nB\r\n");
  system.arguments = {config, "/FD"};
  EXPECT_EQ(StartSays(door), "64 the configuration file " + config +
                                 " is not a text file (line 1 holds the byte 0x7F), so it names "
                                 "no drop file");
  // Code page 437 letters and tabs are text.
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  // The 0x81 is a letter in code page 437, and it stands next to a tab in the BBS name. Neither
  // may make the file count as binary, or boards with such names could not start.
  system.arguments = {
      Put("node2.cfg", (directory / "DOOR.SYS").string() + "\r\nGr\x81n\tBBS\r\nA\r\nB\r\n"),
      "/FD"};
  EXPECT_EQ(StartSays(door), "started");
}

// A path with a blank in it, given as one argument, is kept whole; the
// whole command line as one argument is still read as before.
TEST_F(DoorInitTest, AConfigurationPathWithABlankIsKeptWhole) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  const std::string config = Put("my doors/node 1.cfg", (directory / "DOOR.SYS").string() +
                                                            "\r\nNorthern Relay BBS\r\nM\r\nS\r\n");
  system.arguments = {config, "/FD"};
  EXPECT_EQ(StartSays(door), "started");
  EXPECT_EQ(session.configPath, config);
  EXPECT_EQ(session.bbsName, "Northern Relay BBS");
  EXPECT_EQ(session.fossilMode, 1);

  // session refers to the door's own state, so this assignment gives the second start a fresh
  // session. Without it, values of the first start could satisfy the checks below.
  session = DoorSession{};
  const std::string plain =
      Put("node1.cfg", (directory / "DOOR.SYS").string() + "\r\nStarbase BBS\r\nM\r\nS\r\n");
  // Here the blank does part the words: configPath must end before it, and /FD must still switch
  // FOSSIL mode on.
  system.arguments = {plain + " /FD"};
  EXPECT_EQ(StartSays(door), "started");
  EXPECT_EQ(session.configPath, plain);
  EXPECT_EQ(session.fossilMode, 1);
}

TEST_F(DoorInitTest, GtUserTakesPortAndNodeFromTheConfiguration) {
  Put("GTUSER.BBS", "A JO SMITH SY 38400,19200 ANSI 02-28-95 60 45 13:05");
  Configure((directory / "GTUSER.BBS").string(), "", "2\r\n7\r\n");
  door.DoorInit();
  EXPECT_EQ(session.comPortText, "2");
  EXPECT_EQ(session.comPort, 2);
  EXPECT_EQ(session.nodeNumber, 7);

  session = DoorSession{};
  // Port 0 becomes 1, and so does the node, whose line is left out altogether.
  Configure((directory / "GTUSER.BBS").string(), "", "0\r\n");
  door.DoorInit();
  EXPECT_EQ(session.comPort, 1);
  EXPECT_EQ(session.nodeNumber, 1);
}

TEST_F(DoorInitTest, FossilDriverThatDoesNotAnswer) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  Configure((directory / "DOOR.SYS").string(), "/FD");
  session.doorTitle = "Vyndar Dralhune";
  line.openable = false;
  // With /FD a line that does not open ends the session in good order, with a message, the
  // farewell and code 0. Without /FD the same refusal is a runtime failure, as the next test
  // shows.
  EXPECT_EQ(SessionEndCode([&] { door.DoorInit(); }), 0);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("Fossil driver not initialized!"), std::string::npos);
  EXPECT_NE(sent.find("Thank you for using"), std::string::npos);
  // The message has 30 characters, and (80 - 30) / 2 = 25 is its column. find counts from 0 and so
  // reports 24.
  EXPECT_EQ(console.Screen().RowText(10).find("Fossil driver not initialized!"), 24u);
}

TEST_F(DoorInitTest, SerialDeviceThatCannotBeOpenedIsARuntimeFailure) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  Configure((directory / "DOOR.SYS").string());
  // The configuration was written without /FD, which is what turns this refusal into an exception.
  line.openable = false;
  try {
    door.DoorInit();
    ADD_FAILURE() << "the session went on without its line";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_DEVICE_UNAVAILABLE);
  }
}

TEST_F(DoorInitTest, TheCallersCharsetReachesTheLine) {
  PutFixture("dropfiles/doorsys/DOOR.SYS");
  for (const auto& [word, charset] :
       {std::pair{"/PRINTABLE", CallerCharset::Printable}, {"/UTF8", CallerCharset::Utf8}}) {
    session = DoorSession{};
    Configure((directory / "DOOR.SYS").string(), "/FD");
    // Added after Configure, which would otherwise throw the word away with the old arguments.
    system.arguments.push_back(word);
    door.DoorInit();
    EXPECT_EQ(line.lastOptions.charset, charset) << word;
  }
}

// The command line's node stands in for drop files that name none; a drop
// file that names its node keeps it.
TEST_F(DoorInitTest, TheNodeWordForDropFilesWithoutANode) {
  const struct {
    const char* fixture;
    const char* words;
    int16_t node;
  } cases[] = {
      {"hosts/wwiv/remote-linux/dorinfo1.def", "/FD /NODE=4", 4},
      {"hosts/wwiv/remote-linux/dorinfo1.def", "/FD", 1},
      {"hosts/wwiv/remote-linux/callinfo.bbs", "/FD /NODE=4", 4},
      {"hosts/wwiv/remote-linux/door.sys", "/FD /NODE=4", 3},
      {"hosts/mystic/remote-lf/door32.sys", "/NODE=4", 3},
  };
  // DORINFO1.DEF and CALLINFO.BBS leave the node open, so /NODE=4 gives 4, and without the word
  // DORINFO1.DEF falls back to 1. DOOR.SYS and DOOR32.SYS name node 3 themselves, and the word
  // does not change that.
  for (const auto& c : cases) {
    session = DoorSession{};
    const std::string path = PutFixture(c.fixture);
    system.arguments = {Put("node.cfg", path + "\nBBS\nMarla\nStone\n")};
    std::istringstream words(c.words);
    // Each word becomes an argument of its own, as a shell would pass them.
    for (std::string word; words >> word;) system.arguments.push_back(word);
    door.DoorInit();
    EXPECT_EQ(session.nodeNumber, c.node) << c.fixture << " " << c.words;
    // The node is offered to the console as well, and it must be the final one, after drop file
    // and command line have been weighed.
    EXPECT_EQ(console.offeredNode, c.node) << c.fixture << " " << c.words;
  }
  session = DoorSession{};
  // A local session has no drop file to name a node, so the word replaces the usual 1.
  system.arguments = {"LOCAL", "/NODE=2"};
  door.DoorInit();
  EXPECT_EQ(session.nodeNumber, 2);
}

TEST_F(DoorInitTest, ANodeWordWithoutANumberIsLoggedAndLeftOut) {
  const std::string path = PutFixture("hosts/wwiv/remote-linux/dorinfo1.def");
  // A wrong node word does not stop the start. The session runs as node 1, and the log quotes the
  // word in capitals.
  system.arguments = {Put("node.cfg", path + "\nBBS\nMarla\nStone\n"), "/FD", "/NODE=two"};
  door.DoorInit();
  EXPECT_EQ(session.nodeNumber, 1);
  EXPECT_NE(Written("VYNDAR.LOG").find("node 1 the command line's /NODE=TWO names no node number"),
            std::string::npos)
      << Written("VYNDAR.LOG");
}

TEST_F(DoorInitTest, ASecondSessionOfTheSameNodeIsToldToGiveTheNodeItsNumber) {
  const std::string path = PutFixture("hosts/wwiv/remote-linux/dorinfo1.def");
  system.arguments = {Put("node.cfg", path + "\nBBS\nMarla\nStone\n"), "/FD"};
  // Makes the fake console answer as if another session already served this node. DoorInit still
  // returns normally: the session goes on without a monitor, and the log says how to give each
  // node its number.
  console.offerAnswer = MonitorOffer::NodeTaken;
  door.DoorInit();
  EXPECT_EQ(console.offeredNode, 1);
  EXPECT_NE(Written("VYNDAR.LOG")
                .find("node 1 no monitor: another running session serves node 1's monitor "
                      "socket (give each node its number with /NODE=n)"),
            std::string::npos)
      << Written("VYNDAR.LOG");
}

TEST_F(DoorInitTest, LocalDropFileOpensNoLine) {
  PutFixture("hosts/mystic/local-lf/DOOR.SYS");
  // The session is local because of the drop file, not because of a word on the command line. That
  // outweighs /FD, which would otherwise have the line opened.
  Configure((directory / "DOOR.SYS").string(), "/FD");
  door.DoorInit();
  EXPECT_EQ(session.localOnly, 1);
  EXPECT_EQ(line.opens, 0);
}

}  // namespace
}  // namespace vyndar
