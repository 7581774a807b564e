#pragma once
// A caller on a socket, as a BBS host hands it to a door: the test holds
// one end of a connected stream socket pair, and the program inherits the
// other by its descriptor number (DOOR32.SYS line 2). Everything the
// program sends goes through an independent terminal emulator (libvterm)
// that shows code page 437 and answers the cursor-position query ESC[6n.
//
//   SocketCaller caller;
//   write DOOR32.SYS with comm type 2 and caller.ProgramEnd() as handle
//   PtySession sysop({...});       // the program inherits ProgramEnd()
//   caller.ProgramStarted();       // the test's copy of that end closes
//   caller.ReadBy(sysop);          // the program reads the keys sent here
//   ASSERT_TRUE(caller.WaitForKeyWait(10s)) << caller.ReaderState();
//   caller.Send("\xff\xfb\x1f" "S");  // telnet commands mixed into keys
//   ASSERT_TRUE(caller.WaitForText("What rank do you hold?", 10s));

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/key_wait.h"

struct VTerm;
struct VTermScreen;

namespace vyndar::e2e {

class PtySession;

class SocketCaller {
 public:
  SocketCaller();
  ~SocketCaller();
  SocketCaller(const SocketCaller&) = delete;
  SocketCaller& operator=(const SocketCaller&) = delete;

  // The program's end: inherited by programs started from now on, until
  // ProgramStarted.
  int ProgramEnd() const { return programEnd_; }
  // The program has its copy: the test's closes, so that the program's
  // end of the call is the caller's end of file.
  void ProgramStarted();

  void Send(std::string_view bytes);
  // Reads the program's output until the text is on the screen or the
  // time is up. True when it is there.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout);
  // Reads until the program has closed its end (it has ended) or the time
  // is up. True when it has.
  bool WaitForEnd(std::chrono::milliseconds timeout);

  // The program on `program`'s terminal has the program's end of the
  // socket: it reads the keys sent here. Its terminal is read as well while
  // a key wait goes on.
  void ReadBy(PtySession& program);
  // Reads the output until that program waits for the next key: asleep
  // reading the socket, woken by the last keys sent and asleep again, and
  // all it wrote read. False when the time is up or it ended.
  bool WaitForKeyWait(std::chrono::milliseconds timeout);
  // What that program is doing, for a failure message.
  std::string ReaderState() const;
  // All rows, each without trailing blanks, joined by "\n".
  std::string ScreenText() const;
  // The raw bytes the program has sent.
  const std::string& Received() const { return received_; }

 private:
  // One read within `milliseconds`; false when nothing came or the end.
  bool ReadWithin(int milliseconds);
  // Whether the reading program waits for a key, once all output is read.
  KeyWaitProbe::State LookAtTheReader();
  void SendToProgram(std::string_view bytes);
  static void CollectReply(const char* bytes, std::size_t length, void* self);

  int programEnd_ = -1;
  FileIdentity programEndIdentity_;
  int callerEnd_ = -1;
  std::optional<KeyWaitProbe> keyReader_;
  PtySession* programTerminal_ = nullptr;
  bool ended_ = false;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string reply_;
  std::string received_;
};

}  // namespace vyndar::e2e
