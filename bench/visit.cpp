#include "bench/visit.h"

#include <algorithm>

#include "bench/process_stats.h"

namespace vyndar::bench {
namespace {

using namespace std::chrono_literals;

// The simulator's turn waits 5 seconds for a key; a report 10 more.
constexpr auto TURN_TIMEOUT = 12s;
// Row 23 from column 9: the bridge's message line, where a crew report
// waits for a key.
constexpr int MESSAGE_ROW = 23;
constexpr int MESSAGE_COL = 9;
constexpr int MESSAGE_WIDTH = 63;

class Visit {
 public:
  Visit(e2e::PtySession& caller, std::optional<pid_t> program)
      : caller_(caller), program_(program) {}

  VisitResult Play(int idleTurns) {
    Expect(caller_, INTRO);
    Settle(caller_);
    SampleMemory();
    TimeToScreen(caller_, " ", TITLE_MENU);
    SampleMemory();
    ToBriefing(caller_);
    SampleMemory();  // the front end's last wait before the simulator takes its place
    result_.briefingToBridge = TimeToScreen(caller_, " ", FIRST_REPORT);
    SampleMemory();
    ReadReports();
    for (int turn = 0; turn < idleTurns; ++turn) result_.idleTurns.push_back(IdleTurn());

    for (const char* command : {"A", "K", "P", "S", "T", "I", "8", "I", "H", "N", "D"}) {
      Command(command);
    }
    Command("G");  // the long-range view, until a key
    Command(" ");
    Command("R");
    Command("?");  // nine help pages, a key for each
    for (int page = 1; page <= 9; ++page) Command(" ");
    SampleMemory();

    TimeToScreen(caller_, "Q", END_SCREEN);
    SampleMemory();  // the simulator's last wait before the front end takes its place
    result_.endScreenToIntro = TimeToScreen(caller_, " ", INTRO);
    result_.introToTitleMenu = TimeToScreen(caller_, " ", TITLE_MENU);
    TimeToScreen(caller_, "H", "to Continue");
    Command("\r");  // the screen stays empty until the next key
    TimeToScreen(caller_, "Q", "to Continue");
    SampleMemory();
    caller_.Send("\r");
    Expect(caller_, "Thank you for using");
    caller_.WaitForExit(10s);
    result_.bytesReceived = caller_.BytesReceived();
    return result_;
  }

 private:
  // One turn with no key: the output of the redraw that follows the wait.
  Traffic IdleTurn() {
    const std::size_t bytesBefore = caller_.BytesReceived();
    const long writesBefore = WriteCalls();
    WaitForOutput(caller_, TURN_TIMEOUT);
    Settle(caller_);
    Traffic turn{.bytesReceived = caller_.BytesReceived() - bytesBefore,
                 .writeCalls = WriteCalls() - writesBefore};
    ReadReports();
    return turn;
  }

  // A command key, and a key for each crew report it brings.
  void Command(const char* key) {
    caller_.Send(key);
    WaitForOutput(caller_, TURN_TIMEOUT);
    Settle(caller_);
    ReadReports();
  }

  void ReadReports() {
    for (int report = 0; report < 2 && ReportWaiting(); ++report) {
      caller_.Send("x");  // no command: it only ends the report's wait
      WaitForOutput(caller_, TURN_TIMEOUT);
      Settle(caller_);
    }
  }

  bool ReportWaiting() const {
    const std::string line = caller_.Text(MESSAGE_ROW, MESSAGE_COL, MESSAGE_WIDTH);
    return line.find_first_not_of(' ') != std::string::npos;
  }

  long WriteCalls() const { return program_ ? ReadWriteCalls(*program_) : 0; }

  void SampleMemory() {
    if (!program_) return;
    long& peak = result_.peakResidentKb[ProgramName(*program_)];
    peak = std::max(peak, ReadMemoryUse(*program_).peakResidentKb);
  }

  e2e::PtySession& caller_;
  std::optional<pid_t> program_;
  VisitResult result_;
};

}  // namespace

VisitResult PlayVisit(e2e::PtySession& caller, std::optional<pid_t> program, int idleTurns) {
  return Visit(caller, program).Play(idleTurns);
}

}  // namespace vyndar::bench
