#pragma once
// A program run on a pseudo-terminal, with the test as the caller at the
// other end. Everything the program writes is fed to an independent
// terminal emulator (libvterm), whose screen the test reads; the terminal
// answers the cursor-position query ESC[6n as a caller's terminal would.
//
//   using namespace std::chrono_literals;
//   testing::TempDir game;  // tests/support/temp_dir.h
//   std::filesystem::copy(VYNDAR_GAME_DIR, game.Path(), std::filesystem::copy_options::recursive);
//   PtySession caller({.path = game.File("vyndar10"),
//                      .arguments = {"DOOR.CFG", "/FD"},  // the caller on standard I/O
//                      .workingDirectory = game.Path().string(),
//                      .environment = {"VYNDAR_SEED=7"}});
//   ASSERT_TRUE(caller.WaitForText("Start simulator", 5s)) << caller.ScreenText();
//   EXPECT_EQ(caller.Cell(3, 10).fg, 11);  // light cyan, a PC colour number
//   caller.Send("Q");
//   EXPECT_EQ(caller.WaitForExit(5s), 0);
//
// A "LOCAL" run shows the sysop's console instead, which the programs draw
// in UTF-8: give it `.rows = 25, .charset = Charset::Utf8`. The program
// gets only the environment given here.
// A caller on a line of its own and the sysop on the program's standard
// I/O: the caller's terminal first, its device named by VYNDAR_LINE.
//
//   PtySession caller(PtyTerminal{});
//   PtySession sysop({.path = game.File("vyndar10"), .arguments = {"DOOR.CFG"},
//                     .environment = {"VYNDAR_LINE=" + caller.DeviceName()},
//                     .rows = 25, .charset = Charset::Utf8});
//
// Rows and columns count from 1. Texts are UTF-8: the cp437 bytes the
// program sends show as their glyphs ("═", "░"). Every wait blocks in poll()
// until output arrives or the deadline passes.
//
// The programs throw away keys that come before they wait for them: a key
// goes once WaitForKeyWait says the program waits (tests/e2e/key_wait.h).
//
//   ASSERT_TRUE(caller.WaitForKeyWait(5s)) << caller.ReaderState();
//   caller.Send("S");

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/key_wait.h"

struct VTerm;
struct VTermScreen;

namespace vyndar::e2e {

// What the terminal takes the program's bytes for: code page 437, as a
// caller's BBS terminal does, or UTF-8, as the sysop's terminal does.
enum class Charset { Cp437, Utf8 };

struct PtyProgram {
  std::string path{};                      // the program to run, not looked up in PATH
  std::vector<std::string> arguments{};    // after the program name
  std::string workingDirectory{};          // empty: the test's own
  std::vector<std::string> environment{};  // "NAME=value"; the program gets only these
  int rows = 24;
  int cols = 80;
  Charset charset = Charset::Cp437;
  // Bytes no file of the program may grow past; 0: no limit. A write past
  // it fails with EFBIG, as a write to a full disk fails, instead of ending
  // the program with SIGXFSZ.
  long fileSizeLimit = 0;
};

// A terminal on a pseudo-terminal of its own, with no program started on
// it: the program under test opens its device, as the caller's line that
// VYNDAR_LINE names, while its standard I/O is another session.
struct PtyTerminal {
  int rows = 24;
  int cols = 80;
  Charset charset = Charset::Cp437;
};

// What one cell of the caller's screen shows. Colours are PC colour numbers
// (0 black, 1 blue, ... 12 light red, 14 yellow, 15 white): a bold ANSI
// colour is the bright one. The terminal's default colours read as 7 on 0;
// a colour that is no palette colour reads as -1.
struct TerminalCell {
  std::string glyph;  // UTF-8; a blank cell is " "
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
};

struct CursorPosition {
  int row = 1;
  int col = 1;
  bool operator==(const CursorPosition&) const = default;
};

class PtySession {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started.
  explicit PtySession(const PtyProgram& program);
  // Opens a terminal for a program to open by DeviceName(); it never exits.
  explicit PtySession(const PtyTerminal& terminal);
  // Hangs up and, if the program is still running after a grace time,
  // kills it.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Keys from the caller, as bytes (Enter is "\r").
  void Send(std::string_view keys);

  // Reads the program's output until the text is on the screen (it may
  // span rows as "\n") or the time is up. True when it is there.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout);
  // Takes in the output that has arrived so far, without waiting (so that
  // a program writing to two terminals is not held up by this one).
  void ReadPending();
  // Whether output has arrived that is not read yet.
  bool OutputWaiting() const;
  // Reads until no output has arrived for `quiet`, or the time is up. True
  // when the output went quiet.
  bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

  // Reads the output until the program that reads this terminal's keys
  // waits for the next one: asleep reading this terminal, woken by the
  // last keys sent and asleep again, and all it wrote here (and on the
  // terminal read alongside) read. False when the time is up or it ended.
  bool WaitForKeyWait(std::chrono::milliseconds timeout);
  // What that program is doing, for a failure message.
  std::string ReaderState() const;
  // The program on `program`'s terminal opened this terminal's device as
  // its caller's line: it reads the keys typed here. From now on a wait on
  // either terminal reads both, so that the program is never held up by
  // the one nobody reads.
  void ReadBy(PtySession& program);
  // The keys typed here reach another program than this terminal's own,
  // which reads them from `input`: a door behind a telnet server, whose
  // client runs here.
  void ReadBy(pid_t program, FileIdentity input);

  // Whether the terminal answers ESC[6n (on from the start). A silent
  // terminal is one that does not understand the query.
  void AnswerQueries(bool on) { answerQueries_ = on; }
  // How many cursor-position reports the terminal has sent.
  int QueriesAnswered() const { return queriesAnswered_; }

  // One row of the screen, trailing blanks removed.
  std::string Row(int row) const;
  // `length` cells from (row, col), blanks kept.
  std::string Text(int row, int col, int length) const;
  // All rows, each without trailing blanks, joined by "\n".
  std::string ScreenText() const;
  TerminalCell Cell(int row, int col) const;
  CursorPosition Cursor() const;

  // The raw bytes the program has written, and the number of read() calls
  // that brought them, since the start or the last ResetReceived.
  const std::string& Received() const { return received_; }
  std::size_t BytesReceived() const { return received_.size(); }
  std::size_t ReadCalls() const { return readCalls_; }
  void ResetReceived();
  // When the last output arrived (the start, before any).
  std::chrono::steady_clock::time_point LastOutputAt() const { return lastOutput_; }

  // Closes the terminal's side: the program sees a hang-up (SIGHUP, then
  // end of file and EIO on its line).
  void HangUp();
  // Waits for the program to end, reading its output meanwhile. The exit
  // code, or 128 + the signal number when a signal ended it; nothing when
  // it is still running at the deadline.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running() const { return !exitStatus_; }
  pid_t Pid() const { return pid_; }
  // The device of the program's side (/dev/pts/N).
  const std::string& DeviceName() const { return deviceName_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Forks the program onto a new pseudo-terminal; throws when its exec fails.
  void StartProgram(const PtyProgram& program);
  // The emulator that reads the program's output.
  void StartEmulator();
  // Reads output until `done` holds, the deadline passes or the output
  // ends. Returns done().
  template <typename Done>
  bool ReadUntil(Clock::time_point deadline, Done done);
  // One read of what the program wrote; false when nothing came.
  bool ReadOnce();
  // Waits up to `milliseconds` for output here or on the terminal read
  // alongside, and reads it; true when some came here.
  bool ReadWithin(int milliseconds);
  // Whether the reading program waits for a key, once all output is read.
  KeyWaitProbe::State LookAtTheReader();
  // Keys, or an answer of the terminal's, go to the program.
  void WriteToProgram(std::string_view bytes);
  void Feed(std::string_view bytes);
  static void CollectReply(const char* bytes, std::size_t length, void* self);
  bool Reap(int waitFlags);

  pid_t pid_ = -1;
  int master_ = -1;
  // A terminal without a program holds its device open, so that its output
  // does not end before the program has opened it.
  int device_ = -1;
  std::string deviceName_;
  int pidFd_ = -1;
  bool outputEnded_ = false;
  // The program that reads the keys typed here, and the other terminal it
  // writes to, when it has one.
  std::optional<KeyWaitProbe> keyReader_;
  PtySession* alongside_ = nullptr;
  std::optional<int> exitStatus_;
  int rows_;
  int cols_;
  Charset charset_;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool answerQueries_ = true;
  int queriesAnswered_ = 0;
  std::string reply_;
  std::string received_;
  std::size_t readCalls_ = 0;
  Clock::time_point lastOutput_;
  std::string utf8Unfinished_;
};

}  // namespace vyndar::e2e
