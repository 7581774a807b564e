// A drop file whose texts carry control bytes (a caller's name with an
// escape sequence that sets the terminal's title and clears its screen):
// whatever the kind, no text the door takes from it keeps a control byte,
// so none reaches a screen or a file. The password goes back as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/door/dropfile_fixture.h"

namespace vyndar {
namespace {

const std::string ATTACK = "\x1b]0;owned\x07\x1b[2J";

bool HasControlByte(const std::string& text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return true;
  }
  return false;
}

// Every line and every word of it with the attack before and after it.
std::string Poisoned(const std::string& bytes) {
  const auto words = [](std::string line) {
    for (std::size_t blank = line.find(' '); blank != std::string::npos;
         blank = line.find(' ', blank + ATTACK.size() * 2 + 1)) {
      line.replace(blank, 1, ATTACK + " " + ATTACK);
    }
    return line;
  };
  std::string poisoned;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::size_t textEnd = end;
    if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    poisoned += ATTACK + words(bytes.substr(start, textEnd - start)) + ATTACK;
    poisoned += bytes.substr(textEnd, end + 1 - textEnd);
    start = end + 1;
  }
  return poisoned;
}

class PrintableDropFileTest : public DropFileTest,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  void ExpectEveryTextPrintable() {
    const std::vector<std::pair<const char*, const std::string*>> texts = {
        {"callerName", &session.callerName},
        {"firstName", &session.firstName},
        {"lastName", &session.lastName},
        {"aliasName", &session.aliasName},
        {"location", &session.location},
        {"homePhone", &session.homePhone},
        {"dataPhone", &session.dataPhone},
        {"lastCallDate", &session.lastCallDate},
        {"logonTime", &session.logonTime},
        {"baudText", &session.baudText},
        {"lockedBaudText", &session.lockedBaudText},
        {"comPortText", &session.comPortText},
        {"graphicsText", &session.graphicsText},
        {"sysopName", &session.sysopName},
        {"sysopFirstName", &session.sysopFirstName},
        {"sysopLastName", &session.sysopLastName},
    };
    for (const auto& [name, text] : texts) {
      EXPECT_FALSE(HasControlByte(*text)) << name << ": " << *text;
    }
  }
};

TEST_P(PrintableDropFileTest, NoTextKeepsAControlByte) {
  const std::string sample = std::string(VYNDAR_SOURCE_DIR) + "/data/samples/" + GetParam();
  const std::filesystem::path file(sample);
  // USERINFO.DAT is read with the DOOR.SYS beside it.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    Put(entry.path().filename().string(), Poisoned(ReadBytes(entry.path())));
  }
  ReadDropFile((directory / file.filename()).string());
  ASSERT_FALSE(session.callerName.empty());
  EXPECT_NE(session.callerName.find("?]0;owned??[2J"), std::string::npos) << session.callerName;
  ExpectEveryTextPrintable();
}

INSTANTIATE_TEST_SUITE_P(TextKinds, PrintableDropFileTest,
                         ::testing::Values("doorsys/DOOR.SYS", "callinfo/CALLINFO.BBS",
                                           "dorinfo/DORINFO1.DEF", "sfdoors/SFDOORS.DAT",
                                           "userinfo/USERINFO.DAT", "tribbs/TRIBBS.SYS",
                                           "gtuser/GTUSER.BBS", "door32/DOOR32.SYS"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('/'));
                         });

// The binary PCBoard records: every letter of the caller's record turned
// into a control byte.
TEST_F(DropFileTest, PcboardNamesKeepNoControlByte) {
  std::string record = ReadBytes(VYNDAR_SOURCE_DIR "/data/samples/pcboard/PCBOARD.SYS");
  for (std::size_t offset = 84; offset < 84 + 25; ++offset) {
    if (std::isalpha(static_cast<unsigned char>(record[offset]))) record[offset] = '\x1b';
  }
  for (std::size_t offset = 25; offset < 25 + 15; ++offset) {
    if (std::isalpha(static_cast<unsigned char>(record[offset]))) record[offset] = '\x07';
  }
  ReadDropFile(Put("PCBOARD.SYS", record));
  EXPECT_NE(session.callerName.find('?'), std::string::npos) << session.callerName;
  EXPECT_NE(session.firstName.find('?'), std::string::npos) << session.firstName;
  EXPECT_FALSE(HasControlByte(session.callerName));
  EXPECT_FALSE(HasControlByte(session.firstName));
}

// The password is never shown; it must reach the host again unchanged.
TEST_F(DropFileTest, ThePasswordIsWrittenBackAsItCame) {
  std::string doorSys = ReadBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < doorSys.size();) {
    const std::size_t end = doorSys.find("\r\n", start);
    lines.push_back(doorSys.substr(start, end - start));
    start = end + 2;
  }
  lines.at(13) = "pass\x01word";
  lines.at(9) = "Jo" + ATTACK + "Smith";
  doorSys.clear();
  for (const std::string& line : lines) doorSys += line + "\r\n";
  ReadDropFile(Put("DOOR.SYS", doorSys));
  EXPECT_EQ(session.callerName, "Jo?]0;owned??[2JSmith");
  door.WriteBackDropFile();
  EXPECT_NE(Written("DOOR.SYS").find("\r\npass\x01word\r\n"), std::string::npos);
  EXPECT_EQ(Written("DOOR.SYS").find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace vyndar
