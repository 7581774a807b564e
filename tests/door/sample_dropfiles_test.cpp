// The sample configuration and drop files shipped in data/: each starts a
// local session for the sample caller.

#include <gtest/gtest.h>

#include "door/config_file.h"
#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

using SampleDropFileTest = DropFileTest;

const std::string DATA = std::string(VYNDAR_SOURCE_DIR) + "/data/";

TEST_F(SampleDropFileTest, EverySampleIsALocalSessionOfTheSampleCaller) {
  for (const char* sample : {"doorsys/DOOR.SYS", "callinfo/CALLINFO.BBS", "dorinfo/DORINFO1.DEF",
                             "sfdoors/SFDOORS.DAT", "userinfo/USERINFO.DAT", "tribbs/TRIBBS.SYS",
                             "gtuser/GTUSER.BBS", "pcboard/PCBOARD.SYS", "usersys/USERS.SYS"}) {
    session = DoorSession{};
    ReadDropFile(DATA + "samples/" + sample);
    EXPECT_EQ(session.callerName, "Sample Caller") << sample;
    EXPECT_EQ(session.baudText, "LOCAL") << sample;
    EXPECT_GT(session.minutesAllowed, 0) << sample;
  }
}

// DOOR32.SYS makes no local session: its sample caller is on standard
// input/output, the terminal it is tried on.
TEST_F(SampleDropFileTest, Door32SampleIsACallerOnStandardIo) {
  ReadDropFile(DATA + "samples/door32/DOOR32.SYS");
  EXPECT_EQ(session.callerName, "Sample Caller");
  EXPECT_EQ(session.commType, 0);
  EXPECT_NE(session.baudText, "LOCAL");
  EXPECT_GT(session.minutesAllowed, 0);
}

TEST_F(SampleDropFileTest, SampleConfigurationNamesTheSampleDoorSys) {
  const Configuration configuration =
      ReadConfiguration(DATA + "vyndar.cfg", [](const std::string&) { return std::string(); });
  EXPECT_EQ(configuration.dropFilePath, "samples/doorsys/DOOR.SYS");
  EXPECT_TRUE(std::filesystem::exists(DATA + configuration.dropFilePath));
}

}  // namespace
}  // namespace vyndar
