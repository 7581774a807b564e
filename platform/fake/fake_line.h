#pragma once
// A caller's line for tests: records every byte sent, hands out queued
// received bytes, and can drop its carrier on request.

#include <deque>
#include <initializer_list>
#include <string>

#include "platform/line.h"

namespace vyndar {

class FakeLine : public Line {
 public:
  // What the caller has received so far, in order.
  std::string sent;
  // The number of Flush calls that had output to send (writes to the line).
  int writes = 0;
  // The bytes the caller will type, read one at a time.
  std::deque<char> incoming;
  bool carrier = true;
  bool dtr = true;
  int openAnswer = FOSSIL_SIGNATURE;
  int opens = 0;
  int closes = 0;
  LineOptions lastOptions;

  void Type(std::string_view bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }
  // Answers the caller types one at a time, each only once the program has
  // read everything received before it: a caller who waits for every
  // prompt. Discarding the received bytes does not touch them, so they
  // reach reads that begin with a flush.
  std::deque<std::string> answers;
  void TypeAnswers(std::initializer_list<std::string_view> typed) {
    answers.insert(answers.end(), typed.begin(), typed.end());
  }
  // Returns and forgets what was sent so far.
  std::string TakeSent();

  int Open(const LineOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void DiscardInput() override { incoming.clear(); }
  int BytesWaiting() override;
  int ReadByte() override;
  void Send(std::string_view bytes) override { pending_ += bytes; }
  void Flush() override;
  bool CarrierLost() override { return open_ && watch_ && !carrier; }
  void SetCarrierWatch(bool on) override { watch_ = on; }
  void SetDtr(bool on) override { dtr = on; }
  int WaitHandle() const override { return -1; }

 private:
  // Moves the next answer into `incoming` when nothing else is waiting.
  void TakeNextAnswer();

  std::string pending_;
  bool open_ = false;
  bool watch_ = true;
};

}  // namespace vyndar
