#pragma once
// The console of a node whose caller is on standard input/output or a
// socket, where the door has no terminal of the sysop's: the screen model
// alone, until the session offers it to the sysop's monitor. From then on
// the node listens on its monitor socket (MonitorListener); an attached
// monitor (vyndar-monitor) is shown the model, status rows included,
// through the renderer, and its terminal's bytes become the sysop's keys
// through the key decoder. One monitor at a time; it may come and go
// while the game runs.
//
// Nothing here waits for the monitor: what it cannot take now is kept
// (one frame at most, the next frame is drawn once it has gone) and sent
// when the door waits next. KeyboardHandle is an epoll descriptor over the
// listening socket and the monitor's connection, so the door's one wait
// covers both.

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/linux/monitor_listener.h"
#include "platform/linux/monitor_protocol.h"
#include "platform/linux/terminal_renderer.h"

namespace vyndar {

class MonitorConsole : public Console {
 public:
  // The monitor socket goes into `directory` (empty: the current one).
  explicit MonitorConsole(std::filesystem::path directory = {});
  ~MonitorConsole() override;
  MonitorConsole(const MonitorConsole&) = delete;
  MonitorConsole& operator=(const MonitorConsole&) = delete;

  // Also takes a waiting monitor and brings the monitor's screen up to
  // date: the door asks for keys on every turn of its waits.
  std::optional<Key> ReadKey() override;
  void DiscardKeys() override;
  void Beep() override;
  int KeyboardHandle() const override;
  void Present() override;
  // The monitor's terminal stays with the monitor: there is nothing to
  // hand back here.
  void ReleaseTerminal() override {}
  // Also keeps the monitor socket from a program that could not be started.
  void ReclaimTerminal() override;
  MonitorOffer OfferToMonitor(int nodeNumber) override;
  // The node's monitor socket goes on with the session's next program.
  void HandOnToNextProgram() override { listener_.HandOnToNextProgram(); }

  // Takes a monitor's connection (a connected socket of sequenced
  // packets); a monitor already attached keeps its place and this one is
  // sent away. A connection whose other end has already gone (another
  // session looking whether the node's socket is served) is dropped.
  void Attach(int connection);
  bool MonitorAttached() const { return monitor_ >= 0; }

 private:
  void TakeWaitingMonitors();
  // Reads what the monitor has sent, waiting up to `milliseconds` for it.
  // False when nothing came.
  bool ReadMonitor(int milliseconds);
  void TakePacket(const MonitorPacket& packet);
  void Queue(char kind, std::string_view body);
  void SendQueued();
  // Whether the door's wait also wakes when the monitor can take more.
  void WatchWritable(bool on);
  void Detach(std::string_view farewell = {});

  std::filesystem::path directory_;
  int nodeNumber_ = 0;
  MonitorListener listener_;
  int epoll_ = -1;
  int monitor_ = -1;
  bool watchingWritable_ = false;
  int monitorRows_ = SCREEN_ROWS;
  int monitorCols_ = SCREEN_COLS;
  std::deque<MonitorPacket> queued_;
  TerminalRenderer renderer_;
  KeyDecoder decoder_;
};

}  // namespace vyndar
