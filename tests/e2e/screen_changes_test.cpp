// The same visit played twice side by side with the same seed: one caller
// gets the door's whole output (/NOCHANGES), the other only the changes of
// his screen (/CHANGES). After every key, once both programs wait again,
// the two screens read through the independent terminal are the same cell
// for cell and the cursors are in the same place; the caller who got the
// changes received fewer bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto STEP = 15s;
constexpr int ROWS = 24;
constexpr int COLS = 80;

// One node's game directory with a caller on standard I/O.
class Node {
 public:
  explicit Node(const std::string& word) {
    fs::copy(VYNDAR_GAME_DIR, game_.Path(), fs::copy_options::recursive);
    testing::WriteFileBytes(game_.File("DOOR.CFG"), "DOOR.SYS\r\nStarbase BBS\r\nJean\r\nLuc\r\n");
    std::vector<std::string> lines =
        TextLines(testing::ReadFileBytes(VYNDAR_SOURCE_DIR "/data/samples/doorsys/DOOR.SYS"));
    lines.at(0) = "COM1:";
    lines.at(9) = "JAMES KIRK";
    testing::WriteFileBytes(game_.File("DOOR.SYS"), JoinedLines(lines));
    caller_.emplace(PtyProgram{.path = game_.File("vyndar10"),
                               .arguments = {"DOOR.CFG", "/FD", word},
                               .workingDirectory = game_.Path().string(),
                               .environment = {"VYNDAR_SEED=7"}});
  }

  PtySession& Caller() { return *caller_; }

 private:
  testing::TempDir game_;
  std::optional<PtySession> caller_;
};

// What the caller sees in a cell: a blank shows its background only.
std::string Look(const TerminalCell& cell) {
  std::ostringstream look;
  look << '"' << cell.glyph << "\" bg " << cell.bg;
  if (cell.glyph != " ") {
    look << " fg " << cell.fg << (cell.bold ? " bold" : "") << (cell.blink ? " blink" : "");
  }
  return look.str();
}

class ScreenChangesTest : public ::testing::Test {
 protected:
  // Sends the keys to both callers and waits for the text (when given) and
  // for both programs to wait again, or to end after the last keys; then
  // the screens must be the same.
  void Step(std::string_view keys, std::string_view text = {}) { TakeStep(keys, text, false); }
  void LastStep(std::string_view keys, std::string_view text) { TakeStep(keys, text, true); }
  void TakeStep(std::string_view keys, std::string_view text, bool last) {
    PtySession* callers[] = {&full_.Caller(), &changes_.Caller()};
    for (PtySession* caller : callers) {
      if (!keys.empty()) caller->Send(keys);
    }
    for (PtySession* caller : callers) {
      if (!text.empty()) {
        ASSERT_TRUE(caller->WaitForText(text, STEP)) << "waiting for " << text << "\n"
                                                     << caller->ScreenText();
      }
      if (last) {
        ASSERT_TRUE(caller->WaitForExit(STEP).has_value()) << caller->ScreenText();
      } else {
        ASSERT_TRUE(caller->WaitForKeyWait(STEP)) << caller->ReaderState() << "\n"
                                                  << caller->ScreenText();
      }
    }
    ++steps_;
    ExpectSameScreens(keys);
  }

  // The programs show the time a mission ended: both callers end theirs
  // early in a second, so that both programs read the same second.
  static void WaitForTheStartOfASecond() {
    using std::chrono::system_clock;
    const auto now = system_clock::now();
    const auto next = std::chrono::ceil<std::chrono::seconds>(now) + 50ms;
    std::this_thread::sleep_for(next - now);
  }

  void ExpectSameScreens(std::string_view keys) {
    const PtySession& full = full_.Caller();
    const PtySession& changes = changes_.Caller();
    int differences = 0;
    for (int row = 1; row <= ROWS; ++row) {
      for (int col = 1; col <= COLS; ++col) {
        const std::string wanted = Look(full.Cell(row, col));
        const std::string got = Look(changes.Cell(row, col));
        if (wanted != got && ++differences <= 5) {
          ADD_FAILURE() << "step " << steps_ << " (keys " << ::testing::PrintToString(keys)
                        << "): row " << row << " col " << col << ": " << got << " where the "
                        << "whole output shows " << wanted;
        }
      }
    }
    EXPECT_EQ(differences, 0) << "whole output:\n"
                              << full.ScreenText() << "\nchanges:\n"
                              << changes.ScreenText();
    EXPECT_EQ(changes.Cursor(), full.Cursor()) << "step " << steps_;
  }

  // The bridge's message line holds a crew report that waits for a key.
  bool ReportWaiting() {
    const std::string line = full_.Caller().Text(23, 9, 63);
    return line.find_first_not_of(' ') != std::string::npos;
  }

  void ReadReports() {
    for (int report = 0; report < 3 && ReportWaiting(); ++report) Step("x");
  }

  void Command(std::string_view key) {
    Step(key);
    ReadReports();
  }

  Node full_{"/NOCHANGES"};
  Node changes_{"/CHANGES"};
  int steps_ = 0;
};

TEST_F(ScreenChangesTest, AVisitShowsTheSameScreensWithFewerBytes) {
  Step("", "Press SPACE to report to the bridge");
  Step(" ", "Start simulator");
  Step("S", "What rank do you hold?");
  Step("C", "What shall we name your ship?");
  Step("Reliant\r", "Choose a mission");
  Step("1", "to take the helm");
  Step(" ", "Operations: All systems nominal.");
  ReadReports();
  for (std::string_view key : {"A", "K", "P", "S", "T", "I", "8", "I", "H", "N", "D"}) {
    Command(key);
  }
  Command("G");  // the long-range view, until a key
  Command(" ");
  Command("R");
  Command("?");  // nine help pages, a key for each
  for (int page = 1; page <= 9; ++page) Command(" ");
  WaitForTheStartOfASecond();
  Step("Q", "Press any key to continue");
  Step(" ", "Press SPACE to report to the bridge");
  Step(" ", "Start simulator");
  Step("H", "to Continue");
  Step("\r");
  Step("Q", "to Continue");
  LastStep("\r", "Thank you for using");
  EXPECT_EQ(full_.Caller().WaitForExit(STEP), 0);
  EXPECT_EQ(changes_.Caller().WaitForExit(STEP), 0);
  ExpectSameScreens("(the end)");

  const std::size_t fullBytes = full_.Caller().BytesReceived();
  const std::size_t changedBytes = changes_.Caller().BytesReceived();
  EXPECT_LT(changedBytes, fullBytes);
  std::printf("the visit: %zu bytes of the whole output, %zu of the changes, %d steps\n", fullBytes,
              changedBytes, steps_);
}

}  // namespace
}  // namespace vyndar::e2e
