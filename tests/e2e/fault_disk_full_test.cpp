// A disk that fills up just before the programs write: the hand-off file at
// a mission's start, the score files at a mission's end, the drop file when
// the caller leaves. The write fails whole: the error trap logs code 61 (the
// error log's page has room for its line, as an error log from earlier days
// has), the program ends, and every file is as it was, with no part of a
// new one or a temporary file beside it (only a mission's result is kept
// where there is room for it, and the error trap writes the drop file back
// whole where there is room for it).
//
// The full disk is a small tmpfs of the test's own where the machine lets
// the test mount one (as root); everywhere the same writes meet the
// program's file-size limit instead, which fails them the same way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto STEP = 10s;
constexpr int EXIT_AFTER_ERROR = 2;
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
const std::string FILLER = "FILLER";
const std::string OLD_ERROR = "VedeDerav: ERROR #  53  in Line 0  ON 12-01-2026 AT 10:00:00\r\n";

// Ten places, so that the table is well past the file-size limit below.
std::string OldScoreTable() {
  std::string table = "\"HISCORES.LST\"\r\n";
  for (int place = 1; place <= 10; ++place) {
    table += std::to_string(1100 - 100 * place) + ",\"Captain Jo Smith " + std::to_string(place) +
             "\",\"U.S.S. Osprey\",\"Yes\"\r\n";
  }
  return table;
}
const std::string OLD_HALL_OF_FAME = "the hall of fame as the last mission left it\r\n";

// Writes a filler file until the disk has no byte left.
void FillTheDisk(const FaultGame& game) {
  const int fd = ::open(game.File(FILLER).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(1 << 16, 'f');
  for (std::size_t size = block.size(); size > 0; size /= 2) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  const int error = errno;
  ::close(fd);
  EXPECT_EQ(error, ENOSPC);
}

// What is being written when the disk is full.
enum class Write { HandOff, ScoreFiles, DropFile };
// How the disk is full.
enum class Disk { Tmpfs, FileSizeLimit };

struct WriteCase {
  std::string name;
  long fileSizeLimit;  // small enough to stop the write, large enough for the error log
  int location;        // where the error trap says the failure was
  std::vector<std::string> unchanged;  // files that must stay as they were
};

WriteCase CaseOf(Write write) {
  switch (write) {
    case Write::HandOff: return {"TheHandOffFile", 4096, 11, {"node1/DOOR.SYS"}};
    case Write::ScoreFiles:
      return {"TheScoreFiles", 320, 190, {"Mscore.dat", "HISCORES.LST", "node1/DOOR.SYS"}};
    case Write::DropFile: return {"TheDropFile", 256, 30, {"node1/DOOR.SYS"}};
  }
  return {};
}

void PrintTo(Write write, std::ostream* out) { *out << CaseOf(write).name; }
void PrintTo(Disk disk, std::ostream* out) {
  *out << (disk == Disk::Tmpfs ? "tmpfs" : "file-size limit");
}

class FullDiskTest : public ::testing::TestWithParam<std::tuple<Write, Disk>> {
 protected:
  Write write() const { return std::get<0>(GetParam()); }
  Disk disk() const { return std::get<1>(GetParam()); }

  // Starts the program, plays up to the key that makes it write, fills the
  // disk and presses the key.
  void FillTheDiskAndWrite() {
    FaultGame& game = *game_;
    testing::WriteFileBytes(game.File("VOZIZO.ERR"), OLD_ERROR);
    testing::WriteFileBytes(game.File("Mscore.dat"), OldScoreTable());
    testing::WriteFileBytes(game.File("HISCORES.LST"), OLD_HALL_OF_FAME);
    if (write() == Write::ScoreFiles) game.PutHandOff();
    for (const std::string& name : CaseOf(write()).unchanged) {
      before_[name] = testing::ReadFileBytes(game.File(name));
    }
    filesAtStart_ = game.Files();

    PtyProgram program = write() == Write::ScoreFiles ? game.Simulator() : game.FrontEnd();
    if (disk() == Disk::FileSizeLimit) program.fileSizeLimit = CaseOf(write()).fileSizeLimit;
    caller_.emplace(program);
    std::string lastKey;
    switch (write()) {
      case Write::HandOff:
        Expect(*caller_, "Press SPACE to report to the bridge");
        caller_->Send(" ");
        Expect(*caller_, "Start simulator");
        ASSERT_EQ(ToTheBriefing(*caller_), "");
        lastKey = " ";  // the briefing read: the mission starts
        break;
      case Write::ScoreFiles:
        Expect(*caller_, FIRST_REPORT);
        SendAndSettle(*caller_, " ");
        lastKey = "Q";  // the ship abandoned: the result is recorded
        break;
      case Write::DropFile:
        Expect(*caller_, "Press SPACE to report to the bridge");
        caller_->Send(" ");
        Expect(*caller_, "Start simulator");
        caller_->Send("Q");
        Expect(*caller_, "to Continue");  // the hall of fame on the way out
        lastKey = "\r";                   // back to the BBS
        break;
    }
    if (HasFatalFailure()) return;
    if (disk() == Disk::Tmpfs) FillTheDisk(game);
    caller_->Send(lastKey);
  }

  std::optional<FaultGame> game_;
  std::map<std::string, std::string> before_;
  std::set<std::string> filesAtStart_;
  std::optional<PtySession> caller_;
};

TEST_P(FullDiskTest, TheErrorTrapLogsCode61AndNoFileIsLeftHalfWritten) {
  if (disk() == Disk::Tmpfs) {
    game_.emplace(FaultGame::OwnDisk{});
    if (!game_->OnItsOwnDisk()) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  } else {
    game_.emplace();
  }
  FaultGame& game = *game_;
  FillTheDiskAndWrite();
  if (HasFatalFailure()) return;

  EXPECT_EQ(caller_->WaitForExit(STEP), std::optional<int>(EXIT_AFTER_ERROR))
      << caller_->ScreenText();
  const std::vector<std::string> log = TextLines(testing::ReadFileBytes(game.File("VOZIZO.ERR")));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].rfind("VedeDerav: ERROR #  61  in Line " +
                             std::to_string(CaseOf(write()).location) + "  ON ",
                         0),
            0u)
      << log[1];
  for (const auto& [name, bytes] : before_) {
    const std::string now = testing::ReadFileBytes(game.File(name));
    // After a failure elsewhere the error trap writes the drop file back
    // where there is room: whole, or not at all.
    if (name == game.DoorSysName() && write() != Write::DropFile && now != bytes) {
      EXPECT_TRUE(game.DoorSysWrittenBack()) << now;
      EXPECT_EQ(TextLines(now).size(), TextLines(bytes).size()) << now;
      continue;
    }
    EXPECT_EQ(now, bytes) << name;
  }
  std::set<std::string> expected = With(filesAtStart_, {"VYNDAR.LOG"}, {"NODE1.map"});
  if (write() == Write::ScoreFiles) expected.insert("Mscore.dat.lock");
  std::set<std::string> left = game.Files();
  left.erase(FILLER);
  // Past the file-size limit the small file that keeps the mission's
  // result is still written, and stays for the next mission end; on a
  // full disk there is no room for it either.
  int kept = 0;
  for (auto name = left.begin(); name != left.end();) {
    const bool result = name->ends_with(".result");
    kept += result ? 1 : 0;
    name = result ? left.erase(name) : std::next(name);
  }
  EXPECT_EQ(kept, write() == Write::ScoreFiles && disk() == Disk::FileSizeLimit ? 1 : 0);
  EXPECT_EQ(left, expected);
  EXPECT_EQ(game.ProcessesLeftHere(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWrite, FullDiskTest,
    ::testing::Combine(::testing::Values(Write::HandOff, Write::ScoreFiles, Write::DropFile),
                       ::testing::Values(Disk::Tmpfs, Disk::FileSizeLimit)),
    [](const auto& info) {
      return CaseOf(std::get<0>(info.param)).name +
             (std::get<1>(info.param) == Disk::Tmpfs ? "_OnAFullTmpfs" : "_PastTheFileSizeLimit");
    });

}  // namespace
}  // namespace vyndar::e2e
