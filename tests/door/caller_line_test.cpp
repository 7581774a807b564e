// Whether the caller is on standard input/output, decided before the
// console is built: from the door's own command-line rules, and for a
// DOOR32.SYS from the file and what its handle really is.

#include <gtest/gtest.h>

#include "door/caller_line.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

class CallerOnStandardIoTest : public DropFileTest {
 protected:
  bool Decide(std::vector<std::string> arguments, int connectedSocket = -1) {
    system.arguments = std::move(arguments);
    return CallerOnStandardIo(system, [connectedSocket](int fd) { return fd == connectedSocket; });
  }

  std::string ConfigureDropFile(const std::string& dropFile) {
    return Put("vyndar.cfg", dropFile + "\r\nNorthern Relay BBS\r\nMarla\r\nStone\r\n");
  }
};

TEST_F(CallerOnStandardIoTest, CommandLineAsksForIt) {
  ConfigureDropFile("DOOR.SYS");
  const struct {
    std::vector<std::string> arguments;
    bool standardIo;
  } cases[] = {
      {{"vyndar.cfg", "/FD"}, true},
      {{"vyndar.cfg /fd"}, true},
      {{"vyndar.cfg", "/05"}, false},
      {{"vyndar.cfg"}, false},
      {{"vyndar.cfg", "LOCAL", "/FD"}, false},
      {{"LOCAL", "/FD"}, false},
      {{}, false},
      // An option only after the configuration's path: this path holds none.
      {{"/fdoors/vyndar.cfg"}, false},
      {{"/fdoors/vyndar.cfg", "/FD"}, true},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) words += word + " ";
    EXPECT_EQ(Decide(c.arguments), c.standardIo) << words;
  }
}

TEST_F(CallerOnStandardIoTest, Door32SysTellsItByItsCommTypeAndHandle) {
  const std::string config = ConfigureDropFile((directory / "DOOR32.SYS").string());
  const struct {
    const char* commTypeAndHandle;
    int connectedSocket;
    bool standardIo;
  } cases[] = {
      {"0\n0\n", -1, true}, {"0\n11\n", 11, true}, {"2\n0\n", -1, true},  {"2\n-1\n", -1, true},
      {"2\n7\n", 7, false}, {"2\n7\n", -1, true},  {"1\n1\n", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commTypeAndHandle);
    Put("door32.sys",
        std::string(c.commTypeAndHandle) + "38400\nHost\n7\nAda Quinn\nAQ\n50\n45\n1\n3\n");
    EXPECT_EQ(Decide({config}, c.connectedSocket), c.standardIo);
  }
}

TEST_F(CallerOnStandardIoTest, WhatCannotBeReadCountsAsNo) {
  EXPECT_FALSE(Decide({(directory / "missing.cfg").string()}));
  const std::string config = ConfigureDropFile((directory / "DOOR32.SYS").string());
  EXPECT_FALSE(Decide({config}));  // no drop file yet
}

}  // namespace
}  // namespace vyndar
