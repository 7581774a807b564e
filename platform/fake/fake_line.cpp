/*
 * Sent bytes gather in pending_ until a flush moves them to sent; typed bytes queue in incoming
 * until they are read.
 */
#include "platform/fake/fake_line.h"

namespace vyndar {

std::string FakeLine::TakeSent() {
  Flush();
  std::string taken;
  taken.swap(sent);
  return taken;
}

bool FakeLine::Open(const LineOptions& options) {
  ++opens;
  lastOptions = options;
  open_ = openable && !(refuseSockets && options.socketHandle >= 0);
  return open_;
}

void FakeLine::Close() {
  Flush();
  ++closes;
  open_ = false;
}

bool FakeLine::DeliverNextAnswer() {
  if (!incoming.empty() || answers.empty()) return false;
  // Adds pending_ by hand, since a Flush here would change the count in writes.
  receivedBeforeAnswer.push_back(sent + pending_);
  Type(answers.front());
  answers.pop_front();
  return true;
}

int FakeLine::ReadByte() {
  if (incoming.empty()) return -1;
  // Without the unsigned step, byte 0xFF could come out as -1, the value for no input.
  const unsigned char byte = static_cast<unsigned char>(incoming.front());
  incoming.pop_front();
  return byte;
}

void FakeLine::LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) {
  Flush();
  lastScreens.push_back({shownMs, mostMs, askTerminal, sent});
}

void FakeLine::Flush() {
  if (pending_.empty()) return;
  sent += pending_;
  pending_.clear();
  ++writes;
}

}  // namespace vyndar
