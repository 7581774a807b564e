/*
 * Shows the screen model to one monitor over a packet socket and turns what it sends into keys.
 * ReadKey drives most of it: it accepts waiting connections, feeds packets to the decoder, draws
 * what has changed and returns the next key. Output goes through one queue, which Present adds a
 * frame to only when it is empty and SendQueued drains until the socket is full. Reading or
 * sending can find the connection closed and end in Detach, so monitor_ has to be tested again
 * after either.
 */
#include "platform/linux/monitor_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <utility>

namespace vyndar {

namespace {

// The kind byte takes one place in the packet, which leaves 16384 - 1 = 16383 bytes for the body.
constexpr std::size_t SCREEN_CHUNK = MONITOR_PACKET_MAX - 1;
// Packets taken from the monitor in one turn: a flood of keys cannot keep
// the door from its work.
constexpr int PACKETS_PER_TURN = 16;
constexpr int LARGEST_TERMINAL_SIDE = 1000;

// "<rows> <columns>"; false when the text is not that.
bool ParseSize(std::string_view text, int& rows, int& cols) {
  const char* end = text.data() + text.size();
  int parsedRows = 0;
  int parsedCols = 0;
  // from_chars skips no blanks, and the second number must reach the end of the text: "24 80" is
  // taken, "24  80" and "24 80 " are not.
  auto [afterRows, rowsError] = std::from_chars(text.data(), end, parsedRows);
  if (rowsError != std::errc() || afterRows == end || *afterRows != ' ') return false;
  auto [afterCols, colsError] = std::from_chars(afterRows + 1, end, parsedCols);
  if (colsError != std::errc() || afterCols != end) return false;
  if (parsedRows < 1 || parsedCols < 1 || parsedRows > LARGEST_TERMINAL_SIDE ||
      parsedCols > LARGEST_TERMINAL_SIDE) {
    return false;
  }
  // Written only after both numbers have passed, so a malformed packet leaves the caller's size as
  // it was.
  rows = parsedRows;
  cols = parsedCols;
  return true;
}

void WatchDescriptor(int epoll, int operation, int fd, uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  epoll_ctl(epoll, operation, fd, &event);
}

}  // namespace

MonitorConsole::MonitorConsole(std::filesystem::path directory)
    : directory_(std::move(directory)), epoll_(epoll_create1(EPOLL_CLOEXEC)) {}

MonitorConsole::~MonitorConsole() {
  Detach("The session on node " + std::to_string(nodeNumber_) + " has ended.");
  if (epoll_ >= 0) close(epoll_);
}

MonitorOffer MonitorConsole::OfferToMonitor(int nodeNumber) {
  // A repeated offer keeps the socket and node number of the first one.
  if (listener_.Listening()) return MonitorOffer::Offered;
  if (epoll_ < 0) return MonitorOffer::NotOffered;
  nodeNumber_ = nodeNumber;
  switch (listener_.Listen(directory_, nodeNumber)) {
    case ListenResult::Listening:
      WatchDescriptor(epoll_, EPOLL_CTL_ADD, listener_.Handle(), EPOLLIN);
      return MonitorOffer::Offered;
    case ListenResult::InUse: return MonitorOffer::NodeTaken;
    case ListenResult::Failed: break;
  }
  return MonitorOffer::NotOffered;
}

int MonitorConsole::KeyboardHandle() const {
  // Accept may have ended the listening while a monitor is still attached, so either one is enough
  // to keep the handle in use.
  return listener_.Listening() || monitor_ >= 0 ? epoll_ : -1;
}

void MonitorConsole::TakeWaitingMonitors() {
  for (int connection = listener_.Accept(); connection >= 0; connection = listener_.Accept()) {
    Attach(connection);
  }
}

void MonitorConsole::Attach(int connection) {
  char peek = 0;
  // The peeked byte stays in the socket for ReadMonitor. Zero means the other end has closed; a
  // live monitor that has sent nothing yet gives -1 and is kept.
  if (recv(connection, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
    close(connection);
    return;
  }
  ReadMonitor(0);  // notices a monitor that has gone meanwhile
  if (monitor_ >= 0 || epoll_ < 0) {
    SendPacket(connection, MONITOR_FAREWELL,
               "Node " + std::to_string(nodeNumber_) + " is being watched by another monitor.");
    close(connection);
    return;
  }
  // SendPacket and ReceivePacket wait on a blocking socket, and Attach is public, so the flag is
  // set whatever the connection came with.
  fcntl(connection, F_SETFL, fcntl(connection, F_GETFL) | O_NONBLOCK);
  monitor_ = connection;
  WatchDescriptor(epoll_, EPOLL_CTL_ADD, monitor_, EPOLLIN);
  // Assumed until the monitor's first size packet arrives.
  monitorRows_ = SCREEN_ROWS;
  monitorCols_ = SCREEN_COLS;
  renderer_.Invalidate();
  Present();
}

// The farewell goes straight to the socket, past the queue, whose unsent packets are dropped. An
// empty farewell sends nothing, for a monitor that has already gone.
void MonitorConsole::Detach(std::string_view farewell) {
  if (monitor_ < 0) return;
  if (!farewell.empty()) SendPacket(monitor_, MONITOR_FAREWELL, farewell);
  close(monitor_);  // also takes it out of the epoll set
  monitor_ = -1;
  queued_.clear();
  // The next monitor is added to the epoll set with EPOLLIN alone. A flag left true would make
  // WatchWritable skip the change, and the wait would not wake for its queued output.
  watchingWritable_ = false;
  decoder_.Clear();
}

bool MonitorConsole::ReadMonitor(int milliseconds) {
  if (monitor_ < 0) return false;
  if (milliseconds > 0) {
    pollfd input{monitor_, POLLIN, 0};
    if (poll(&input, 1, milliseconds) <= 0) return false;
  }
  bool received = false;
  MonitorPacket packet;
  for (int count = 0; count < PACKETS_PER_TURN && monitor_ >= 0; ++count) {
    const PacketResult result = ReceivePacket(monitor_, packet);
    if (result == PacketResult::NotNow) break;
    if (result == PacketResult::Closed) {
      Detach();
      break;
    }
    TakePacket(packet);
    // True for a packet of any kind, so a size packet also restarts the wait in ReadKey.
    received = true;
  }
  return received;
}

void MonitorConsole::TakePacket(const MonitorPacket& packet) {
  if (packet.kind == MONITOR_KEYS) {
    decoder_.Feed(packet.body);
  } else if (packet.kind == MONITOR_SIZE) {
    ParseSize(packet.body, monitorRows_, monitorCols_);
  }
}

std::optional<Key> MonitorConsole::ReadKey() {
  TakeWaitingMonitors();
  ReadMonitor(0);
  // A sequence begun but not finished: give the rest a moment to come.
  while (decoder_.Pending()) {
    if (!ReadMonitor(ESCAPE_WAIT_MS)) decoder_.NoMoreBytes();
  }
  Present();
  return decoder_.Next();
}

void MonitorConsole::DiscardKeys() {
  // Brings keys still in the socket into the decoder first, so that they are cleared too.
  ReadMonitor(0);
  decoder_.Clear();
}

void MonitorConsole::Beep() {
  Queue(MONITOR_SCREEN, "\a");
  SendQueued();
}

void MonitorConsole::Present() {
  if (monitor_ < 0) return;
  SendQueued();
  // The monitor has not taken the last frame yet: the next one, drawn
  // against it, waits until it has.
  if (!queued_.empty()) return;
  const std::string changes = renderer_.Render(ShownScreen(), monitorRows_, monitorCols_);
  // A frame of 40000 bytes goes as 16383, 16383 and 7234. A cut may fall inside an escape sequence
  // or a UTF-8 character; the pieces are queued in order.
  for (std::size_t at = 0; at < changes.size(); at += SCREEN_CHUNK) {
    Queue(MONITOR_SCREEN, std::string_view(changes).substr(at, SCREEN_CHUNK));
  }
  SendQueued();
}

void MonitorConsole::ReclaimTerminal() {
  listener_.KeepFromNextProgram();
  renderer_.Invalidate();
  Present();
}

void MonitorConsole::Queue(char kind, std::string_view body) {
  if (monitor_ >= 0) queued_.push_back(MonitorPacket{kind, std::string(body)});
}

void MonitorConsole::SendQueued() {
  while (monitor_ >= 0 && !queued_.empty()) {
    const PacketResult result = SendPacket(monitor_, queued_.front().kind, queued_.front().body);
    if (result == PacketResult::NotNow) break;
    if (result == PacketResult::Closed) {
      Detach();
      return;
    }
    // Removed only once sent: a packet the socket had no room for stays in front and goes first
    // next time.
    queued_.pop_front();
  }
  // A socket with room is reported writable on every wait, so the watch has to end with the queue
  // or the door would never sleep.
  WatchWritable(!queued_.empty());
}

void MonitorConsole::WatchWritable(bool on) {
  if (monitor_ < 0 || on == watchingWritable_) return;
  WatchDescriptor(epoll_, EPOLL_CTL_MOD, monitor_, on ? EPOLLIN | EPOLLOUT : EPOLLIN);
  watchingWritable_ = on;
}

}  // namespace vyndar
