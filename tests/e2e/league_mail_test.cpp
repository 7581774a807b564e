// A league of three boards carried by the real mailer: Debian's binkd on
// loopback, with a password for each link. The hub, rimhub, runs binkd as
// a server; the members alpha and beta poll it. A mission ends at alpha in
// the real simulator; alpha's mailer brings the record to the hub, whose
// `vyndar10 --league-import` takes it and sends it on to beta, whose mailer
// fetches it and whose import takes it. Every board's mailer keeps its own
// folders, so that a file in a league's inbound folder has come through a
// session with the right password.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expect.h"
#include "tests/e2e/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vyndar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

const std::string BINKD = "/usr/sbin/binkd";
const std::string KEY = "4f1c7a9e2b3d5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8";
const std::string SECTOR = std::string(VYNDAR_SOURCE_DIR) + "/tests/fixtures/score/NODE1.map";
const std::string HUB_ADDRESS = "21:1/100@vyndarnet";

Names FilesIn(const fs::path& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A port on 127.0.0.1 that the kernel picks and that is free when this
// returns; the caller uses it at once.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    return 0;
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// One board: a game directory, and its mailer's folders beside it.
struct Board {
  std::string id;
  std::string name;
  std::string address;
  fs::path game;
  fs::path mail;

  fs::path Inbound() const { return mail / "in"; }
  fs::path BoxFor(const std::string& board) const { return mail / ("to-" + board); }
  fs::path BinkdConfig() const { return mail / "binkd.cfg"; }
};

// The outcome of a program run to its end on a terminal of its own.
struct Ran {
  std::optional<int> exitCode;
  std::string screen;
};

class LeagueMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BINKD)) {
      GTEST_SKIP() << BINKD << " is not installed: the league's mail test needs Debian's binkd "
                   << "(scripts/test installs it as root; else: sudo apt-get install binkd)";
    }
    for (Board* board : {&hub_, &alpha_, &beta_}) {
      board->game = root_.Path() / board->id / "game";
      board->mail = root_.Path() / board->id / "mail";
      fs::create_directories(board->game.parent_path());
      fs::copy(VYNDAR_GAME_DIR, board->game, fs::copy_options::recursive);
      for (const char* folder : {"in", "unsecure", "partial", "outbound"}) {
        fs::create_directories(board->mail / folder);
      }
    }
    for (const Board* member : {&alpha_, &beta_}) {
      fs::create_directories(hub_.BoxFor(member->id));
      fs::create_directories(member->BoxFor(hub_.id));
    }
    WriteLeagueSettings(hub_, "member = alpha " + hub_.BoxFor("alpha").string() + "\n" +
                                  "member = beta " + hub_.BoxFor("beta").string() + "\n");
    for (const Board* member : {&alpha_, &beta_}) {
      WriteLeagueSettings(*member, "outbound = " + member->BoxFor(hub_.id).string() + "\n");
    }
    StartHubMailer();
    for (const Board* member : {&alpha_, &beta_}) {
      WriteBinkdConfig(*member, 0,
                       "node " + HUB_ADDRESS + " 127.0.0.1:" + std::to_string(hubPort_) + " " +
                           Password(*member) + " - " + member->BoxFor(hub_.id).string() + "\n");
    }
  }

  void TearDown() override {
    if (hubMailer_ && hubMailer_->Running()) {
      ::kill(hubMailer_->Pid(), SIGTERM);
      hubMailer_->WaitForExit(10s);
    }
  }

  static std::string Password(const Board& member) { return member.id + "-link-secret"; }

  void WriteLeagueSettings(const Board& board, const std::string& folders) {
    const fs::path path = board.game / "league.cfg";
    testing::WriteFileBytes(path,
                            "# The Outer Rim league\n"
                            "league = Outer Rim\n"
                            "board = " +
                                board.id +
                                "\n"
                                "board-name = " +
                                board.name +
                                "\n"
                                "inbound = " +
                                board.Inbound().string() + "\n" + folders + "key = " + KEY + "\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }

  void WriteBinkdConfig(const Board& board, int port, const std::string& nodes) {
    const fs::path& mail = board.mail;
    std::string config = "domain vyndarnet " + (mail / "outbound").string() +
                         " 21\n"
                         "address " +
                         board.address +
                         "\n"
                         "sysname " +
                         board.id +
                         "\n"
                         "sysop Sysop\n"
                         "location Loopback\n"
                         "nodeinfo 115200,TCP,BINKP\n"
                         "bindaddr 127.0.0.1\n"
                         "inbound " +
                         board.Inbound().string() +
                         "\n"
                         "inbound-nonsecure " +
                         (mail / "unsecure").string() +
                         "\n"
                         "temp-inbound " +
                         (mail / "partial").string() +
                         "\n"
                         "log " +
                         (mail / "binkd.log").string() +
                         "\n"
                         "loglevel 4\n"
                         "conlog 0\n"
                         "pid-file " +
                         (mail / "binkd.pid").string() + "\n";
    if (port != 0) config += "iport " + std::to_string(port) + "\n";
    testing::WriteFileBytes(board.BinkdConfig(), config + nodes);
  }

  // The hub's binkd serves both members; should another test take the
  // port between the probe and the start, it starts again on another.
  void StartHubMailer() {
    for (int attempt = 0; attempt < 3 && !hubMailer_; ++attempt) {
      hubPort_ = FreePort();
      ASSERT_NE(hubPort_, 0);
      std::string nodes;
      for (const Board* member : {&alpha_, &beta_}) {
        nodes += "node " + member->address + " - " + Password(*member) + " - " +
                 hub_.BoxFor(member->id).string() + "\n";
      }
      WriteBinkdConfig(hub_, hubPort_, nodes);
      hubMailer_.emplace(PtyProgram{.path = BINKD, .arguments = {"-s", hub_.BinkdConfig()}});
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      while (hubMailer_->Running() && !Accepts(hubPort_) &&
             std::chrono::steady_clock::now() < deadline) {
        hubMailer_->WaitForExit(50ms);
      }
      if (!hubMailer_->Running() || !Accepts(hubPort_)) {
        startFailure_ = hubMailer_->ScreenText() + "\n" + HubLog();
        hubMailer_.reset();
      }
    }
    ASSERT_TRUE(hubMailer_) << "the hub's binkd did not start:\n" << startFailure_;
  }

  std::string HubLog() const { return testing::ReadFileBytes((hub_.mail / "binkd.log").string()); }

  static Ran RunToEnd(const PtyProgram& program) {
    PtySession session(program);
    Ran ran;
    ran.exitCode = session.WaitForExit(30s);
    ran.screen = session.ScreenText();
    return ran;
  }

  // The member's mailer calls the hub once: what waits in each other's
  // box changes hands.
  void Poll(const Board& member) {
    const Ran ran = RunToEnd(
        {.path = BINKD, .arguments = {"-p", "-P", HUB_ADDRESS, member.BinkdConfig().string()}});
    ASSERT_EQ(ran.exitCode, 0) << ran.screen << "\n"
                               << testing::ReadFileBytes((member.mail / "binkd.log").string());
  }

  // The sysop's import, as the mailer's event after a poll runs it.
  std::string Import(const Board& board) {
    const Ran ran = RunToEnd({.path = (board.game / "vyndar10").string(),
                              .arguments = {"vyndar.cfg", "--league-import"},
                              .workingDirectory = board.game.string()});
    EXPECT_EQ(ran.exitCode, 0) << ran.screen;
    return ran.screen;
  }

  // A mission flown at the board by the sysop in a local session: the
  // sector puts the objective beside the ship below the home line, and the
  // mission command completes it for 3000 points.
  void FlyMissionAt(const Board& board) {
    fs::copy_file(SECTOR, board.game / "NODE1.map");
    std::string table = "\"HISCORES.LST\"\r\n";
    for (int i = 0; i < 10; ++i) table += "0,\"None\",\"\",\"\"\r\n";
    testing::WriteFileBytes(board.game / "Mscore.dat", table);
    PtySession sysop({.path = (board.game / "vyndar2").string(),
                      .arguments = {"LOCAL"},
                      .workingDirectory = board.game.string(),
                      .environment = {"VYNDAR_SEED=7"},
                      .rows = 25,
                      .charset = Charset::Utf8});
    Expect(sysop, "Operations: All systems nominal. Awaiting command.");
    SendAndSettle(sysop, "x");  // ends the report's wait
    sysop.Send("n");
    Expect(sysop, "completed your mission!");
  }

  std::string Table(const Board& board) const {
    return testing::ReadFileBytes((board.game / "league" / "table").string());
  }
  std::string ErrorLog(const Board& board) const {
    return testing::ReadFileBytes((board.game / "VOZIZO.ERR").string());
  }

  testing::TempDir root_;
  Board hub_{"rimhub", "Rim Hub", HUB_ADDRESS};
  Board alpha_{"alpha", "Alpha Station", "21:1/101@vyndarnet"};
  Board beta_{"beta", "Beta Relay", "21:1/102@vyndarnet"};
  int hubPort_ = 0;
  std::string startFailure_;
  std::optional<PtySession> hubMailer_;
};

// The line of alpha's result in a league table: the league, the board, its
// name and sequence number, then the date (not compared), the player, rank,
// ship, mission, score and completed.
bool HoldsAlphasResultOnce(const std::string& table) {
  const std::vector<std::string> lines = TextLines(table);
  int found = 0;
  for (const std::string& line : lines) {
    if (!line.starts_with("Outer Rim\talpha\tAlpha Station\t1\t")) continue;
    if (line.ends_with("\tSysop\tCaptain\tU.S.S. Kestrel\t1\t3000\tyes")) ++found;
  }
  return found == 1 && lines.size() == 2;  // the table's first line, and this one
}

TEST_F(LeagueMailTest, AResultAtOneMemberReachesTheHubAndTheOtherMemberOnce) {
  FlyMissionAt(alpha_);
  ASSERT_EQ(FilesIn(alpha_.BoxFor("rimhub")), Names{"alpha-00000001.vdr"});
  const std::string record =
      testing::ReadFileBytes((alpha_.BoxFor("rimhub") / "alpha-00000001.vdr").string());

  Poll(alpha_);
  EXPECT_TRUE(FilesIn(alpha_.BoxFor("rimhub")).empty()) << "the mailer sent it and removed it";
  ASSERT_EQ(FilesIn(hub_.Inbound()), Names{"alpha-00000001.vdr"}) << HubLog();
  EXPECT_TRUE(FilesIn(hub_.mail / "unsecure").empty());

  EXPECT_NE(Import(hub_).find("Outer Rim: 1 new, 0 known already, 0 refused, 1 sent on to member "
                              "boards"),
            std::string::npos);
  EXPECT_TRUE(HoldsAlphasResultOnce(Table(hub_))) << Table(hub_);
  EXPECT_TRUE(FilesIn(hub_.Inbound()).empty());
  EXPECT_TRUE(FilesIn(hub_.BoxFor("alpha")).empty()) << "nothing goes back where it came from";
  ASSERT_EQ(FilesIn(hub_.BoxFor("beta")), Names{"alpha-00000001.vdr"});

  // Beta fetches it, and fetches it again before it imports (the hub sent
  // it twice): its mailer keeps the second copy beside the first.
  Poll(beta_);
  const fs::path again = hub_.BoxFor("beta") / "alpha-00000001.vdr";
  fs::copy_file(beta_.Inbound() / "alpha-00000001.vdr", again);
  // A copy of another date: the mailer takes an equal one for the same file.
  fs::last_write_time(again, fs::last_write_time(again) - 1h);
  Poll(beta_);
  ASSERT_EQ(FilesIn(beta_.Inbound()), (Names{"alpha-00000001.vdr", "alpha-00000001.vdr.1"}))
      << testing::ReadFileBytes((beta_.mail / "binkd.log").string());
  EXPECT_EQ(testing::ReadFileBytes((beta_.Inbound() / "alpha-00000001.vdr").string()), record);

  EXPECT_NE(Import(beta_).find("Outer Rim: 1 new, 1 known already, 0 refused"), std::string::npos);
  EXPECT_TRUE(HoldsAlphasResultOnce(Table(beta_))) << Table(beta_);
  EXPECT_TRUE(FilesIn(beta_.Inbound()).empty());
  const std::string list = testing::ReadFileBytes((beta_.game / "LEAGUE.LST").string());
  EXPECT_NE(list.find("  1 . Captain Sysop                 Alpha Station            Yes     3000 "),
            std::string::npos)
      << list;
  EXPECT_FALSE(fs::exists(beta_.game / "VOZIZO.ERR")) << ErrorLog(beta_);
  EXPECT_FALSE(fs::exists(hub_.game / "VOZIZO.ERR")) << ErrorLog(hub_);

  // A duplicate and a record changed on the way change nothing but the
  // error log, and the changed one is kept aside for the sysop.
  const std::string table = Table(beta_);
  std::string changed = record;
  changed.replace(changed.find("score=3000"), 10, "score=9000");
  changed.replace(changed.find("sequence=1"), 10, "sequence=2");
  testing::WriteFileBytes(hub_.BoxFor("beta") / "alpha-00000001.vdr", record);
  testing::WriteFileBytes(hub_.BoxFor("beta") / "alpha-00000002.vdr", changed);
  Poll(beta_);
  EXPECT_NE(Import(beta_).find("Outer Rim: 0 new, 1 known already, 1 refused (see VOZIZO.ERR)"),
            std::string::npos);
  EXPECT_EQ(Table(beta_), table);
  EXPECT_EQ(testing::ReadFileBytes((beta_.game / "LEAGUE.LST").string()), list);
  EXPECT_TRUE(FilesIn(beta_.Inbound()).empty());
  EXPECT_EQ(FilesIn(beta_.game / "league" / "refused"), Names{"alpha-00000002.vdr"});
  const std::vector<std::string> log = TextLines(ErrorLog(beta_));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].find("League: alpha-00000002.vdr refused: it has a mac that does not match"), 0u)
      << log[0];
}

// Every start of the front end imports what the mailer brought: here a
// local session of the sysop at beta, with a record in the inbound folder.
TEST_F(LeagueMailTest, TheFrontEndTakesReceivedRecordsWhenItStarts) {
  FlyMissionAt(alpha_);
  Poll(alpha_);
  Import(hub_);
  Poll(beta_);
  ASSERT_EQ(FilesIn(beta_.Inbound()), Names{"alpha-00000001.vdr"});

  PtySession sysop({.path = (beta_.game / "vyndar10").string(),
                    .arguments = {"LOCAL"},
                    .workingDirectory = beta_.game.string(),
                    .environment = {"VYNDAR_SEED=7"},
                    .rows = 25,
                    .charset = Charset::Utf8});
  Expect(sysop, "Press SPACE");
  EXPECT_TRUE(HoldsAlphasResultOnce(Table(beta_))) << Table(beta_);
  EXPECT_TRUE(FilesIn(beta_.Inbound()).empty());
}

}  // namespace
}  // namespace vyndar::e2e
