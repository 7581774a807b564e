// Sixteen nodes of one BBS play at once in one game directory, each with
// its own drop file and node number. Node k's caller flies a mission in the
// simulator that scores k x 1000 (the probe launched k times) and abandons
// it; the front end that follows sets up a second mission, whose hand-off
// file the node's own simulator must pick up, abandoned too (0 points, too
// few for the table); then the caller leaves. Afterwards the score table
// holds the ten best of the sixteen results, exactly as if they had come
// one after another, the list shows the same, every drop file is written
// back, and no hand-off file, temporary file or process is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/fault_game.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"

namespace vyndar::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int NODES = 16;
constexpr auto STEP = 20s;  // sixteen programs share the machine
const std::string FIRST_REPORT = "Operations: All systems nominal. Awaiting command.";
const std::string PROBE_LAUNCHED = "Tactical: Class One probe launched.";

std::string CallerName(int node) {
  return std::string("CALLER ") + static_cast<char>('A' + node - 1);
}
// As the table writes the caller of a captain's mission.
std::string TableName(int node) {
  return std::string("Captain Caller ") + static_cast<char>('A' + node - 1);
}
std::string ShipName(int node) { return "U.S.S. Node " + std::to_string(node); }

// The message line, row 23 from column 9, without its trailing blanks.
std::string MessageLine(const PtySession& caller) {
  const std::string line = caller.Text(23, 9, 63);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// What went wrong on a node; empty when nothing did.
class NodeScript {
 public:
  NodeScript(const FaultGame& game, int node) : game_(game), node_(node) {}

  std::string Run() {
    {
      // Programs are started one at a time, so that no program inherits the
      // terminal of another node that is being started at the same moment.
      static std::mutex starting;
      const std::lock_guard<std::mutex> one(starting);
      caller_.emplace(game_.Simulator(node_));
    }
    if (!Expect(FIRST_REPORT) || !Press(" ")) return failure_;
    for (int launch = 1; launch <= node_; ++launch) {
      caller_->Send("N");
      if (!ExpectMessage(PROBE_LAUNCHED) || !Press(" ")) return failure_;
      if (!MessageLine(*caller_).empty()) return Fail("the report stays after a key");
    }
    caller_->Send("Q");
    if (!Expect("Press any key to continue")) return failure_;
    caller_->Send(" ");

    // The front end, and a second mission through it.
    if (!Expect("Press SPACE to report to the bridge")) return failure_;
    caller_->Send(" ");
    if (!Expect("Start simulator")) return failure_;
    if (const std::string failure = ToTheBridge(*caller_, "Again" + std::to_string(node_) + "\r");
        !failure.empty()) {
      return Fail(failure);
    }
    if (caller_->Row(1).find("U.S.S. Again" + std::to_string(node_) + " ") == std::string::npos) {
      return Fail("another node's mission: " + caller_->Row(1));
    }
    if (!Press(" ")) return failure_;
    caller_->Send("Q");
    if (!Expect("Press any key to continue")) return failure_;
    caller_->Send(" ");

    if (!Expect("Press SPACE to report to the bridge")) return failure_;
    caller_->Send(" ");
    if (!Expect("Start simulator")) return failure_;
    caller_->Send("Q");
    if (!Expect("to Continue")) return failure_;
    caller_->Send("\r");
    const std::optional<int> exitCode = caller_->WaitForExit(STEP);
    if (exitCode != 0)
      return Fail("ended with " + (exitCode ? std::to_string(*exitCode) : "nothing"));
    return failure_;
  }

 private:
  // Waits for the text, then for the program to wait for a key.
  bool Expect(const std::string& text) {
    if (!caller_->WaitForText(text, STEP)) {
      Fail("waiting for " + text + "\n" + caller_->ScreenText());
      return false;
    }
    return AwaitKeyWait("at " + text);
  }
  // Sends the keys, then waits until the program has taken them and waits
  // for the next key.
  bool Press(const std::string& keys) {
    caller_->Send(keys);
    return AwaitKeyWait("after the keys " + keys);
  }
  bool AwaitKeyWait(const std::string& where) {
    if (caller_->WaitForKeyWait(STEP)) return true;
    Fail("waiting for a key wait " + where + ": " + caller_->ReaderState() + "\n" +
         caller_->ScreenText());
    return false;
  }
  bool ExpectMessage(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + STEP;
    while (MessageLine(*caller_) != text) {
      if (std::chrono::steady_clock::now() > deadline) {
        Fail("waiting for the report " + text + "\n" + caller_->ScreenText());
        return false;
      }
      caller_->WaitForText("\x7f", 20ms);  // never on the screen: reads for 20 ms
    }
    return AwaitKeyWait("at the report " + text);
  }
  std::string Fail(const std::string& what) {
    failure_ = "node " + std::to_string(node_) + ": " + what;
    return failure_;
  }

  const FaultGame& game_;
  int node_;
  std::optional<PtySession> caller_;
  std::string failure_;
};

TEST(ManyNodes, SixteenNodesAtOnceLoseNoResultAndPickUpOnlyTheirOwnHandOff) {
  FaultGame game;
  // A table of ten empty places: the first result is entered like every other.
  std::string emptyTable = "\"HISCORES.LST\"\r\n";
  for (int place = 1; place <= 10; ++place) emptyTable += "0,\"None\",\"\",\"\"\r\n";
  testing::WriteFileBytes(game.File("Mscore.dat"), emptyTable);
  for (int node = 1; node <= NODES; ++node) {
    game.PutConfiguration(node, CallerName(node));
    game.PutHandOff(node, true, ShipName(node));
  }
  const std::set<std::string> filesAtStart = game.Files();

  std::vector<std::string> failures(NODES + 1);
  std::vector<std::thread> nodes;
  for (int node = 1; node <= NODES; ++node) {
    nodes.emplace_back([&game, &failures, node] { failures[node] = NodeScript(game, node).Run(); });
  }
  for (std::thread& node : nodes) node.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");

  // The ten best of the sixteen, best first: nodes 16 down to 7.
  std::string expectedTable = "\"HISCORES.LST\"\r\n";
  for (int node = NODES; node > NODES - 10; --node) {
    expectedTable += std::to_string(node * 1000) + ",\"" + TableName(node) + "\",\"" +
                     ShipName(node) + "\",\"No \"\r\n";
  }
  EXPECT_EQ(testing::ReadFileBytes(game.File("Mscore.dat")), expectedTable);
  const std::vector<std::string> list =
      TextLines(testing::ReadFileBytes(game.File("HISCORES.LST")));
  for (int place = 1; place <= 10; ++place) {
    const int node = NODES + 1 - place;
    const auto line = std::find_if(list.begin(), list.end(), [&](const std::string& text) {
      return text.find(TableName(node)) != std::string::npos;
    });
    ASSERT_NE(line, list.end()) << TableName(node);
    EXPECT_NE(line->find(ShipName(node)), std::string::npos) << *line;
    EXPECT_TRUE(line->ends_with(std::to_string(node * 1000) + " ")) << *line;
  }

  for (int node = 1; node <= NODES; ++node) EXPECT_TRUE(game.DoorSysWrittenBack(node)) << node;
  std::set<std::string> expected = filesAtStart;
  for (int node = 1; node <= NODES; ++node) expected.erase("NODE" + std::to_string(node) + ".map");
  expected.insert({"VYNDAR.LOG", "HISCORES.LST", "Mscore.dat.lock"});
  EXPECT_EQ(game.Files(), expected);
  EXPECT_EQ(game.ProcessesLeftHere(), "");
}

}  // namespace
}  // namespace vyndar::e2e
