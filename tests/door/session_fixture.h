#pragma once
// A session started as the programs start theirs: a configuration file
// naming a DOOR.SYS (Jo Smith, a remote caller with 45 minutes left and
// security level 30, logged on at 13:05) and DoorInit with the caller on
// standard I/O. A second program of the same visit is a second Door on the
// same platform, as the program that takes this one's place.

#include <sstream>
#include <string>
#include <vector>

#include "tests/door/dropfile_fixture.h"

namespace vyndar {

class SessionTest : public DropFileTest {
 protected:
  void SetUp() override {
    DropFileTest::SetUp();
    PutFixture("dropfiles/doorsys/DOOR.SYS");
    const std::string config =
        Put("door.cfg", (directory / "DOOR.SYS").string() + "\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    system.arguments = {config, "/FD"};
    line.Close();
  }

  // DoorInit of `program` (the fixture's door unless told), after the
  // line was handed over by the program before.
  void StartSession(Door& program) {
    line.Close();
    program.session.programName = "vyndar10";
    program.session.doorTitle = "Vyndar Dralhune";
    program.session.keyboardTimeout = 180;
    program.DoorInit();
  }
  void StartSession() { StartSession(door); }

  // The lines of a file of this test's directory, without their line ends.
  std::vector<std::string> LinesOf(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(Written(name));
    for (std::string text; std::getline(in, text);) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      lines.push_back(text);
    }
    return lines;
  }
  // Line n (from 1) of the written-back DOOR.SYS.
  std::string DoorSysLine(int n) { return LinesOf("DOOR.SYS").at(static_cast<std::size_t>(n) - 1); }
};

}  // namespace vyndar
