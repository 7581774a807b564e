#pragma once
// A caller's line for tests: records every byte sent, hands out queued
// received bytes, and can drop its carrier on request.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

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
  // Whether Open succeeds.
  bool openable = true;
  // A socket handle the line is opened on is no connected socket: that
  // Open fails whatever openable says.
  bool refuseSockets = false;
  int opens = 0;
  int closes = 0;
  LineOptions lastOptions;
  // The write limits as the door last set them.
  struct WriteLimits {
    int stalledSeconds = 0;
    int secondsLeft = 0;
    bool operator==(const WriteLimits&) const = default;
  };
  std::vector<WriteLimits> writeLimits;
  // Each wait for the last screen to arrive, with what the caller had
  // received when it began.
  struct LastScreen {
    int shownMs = 0;
    int mostMs = 0;
    bool askTerminal = false;
    std::string sentBefore{};
  };
  std::vector<LastScreen> lastScreens;

  void Type(std::string_view bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }
  // Answers the caller types one at a time while the program waits for
  // input: FakeClock::onWait calls DeliverNextAnswer, which hands over the
  // next answer once everything received before it has been read. They
  // are kept apart from `incoming`, so no input flush can discard them.
  std::deque<std::string> answers;
  // What the caller had received (sent or queued) when each answer was
  // delivered, in order: the screen the caller answered.
  std::vector<std::string> receivedBeforeAnswer;
  void TypeAnswers(std::initializer_list<std::string_view> typed) {
    answers.insert(answers.end(), typed.begin(), typed.end());
  }
  bool DeliverNextAnswer();
  // Returns and forgets what was sent so far.
  std::string TakeSent();

  bool Open(const LineOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void DiscardInput() override { incoming.clear(); }
  int BytesWaiting() override { return static_cast<int>(incoming.size()); }
  int ReadByte() override;
  void Send(std::string_view bytes) override { pending_ += bytes; }
  void Flush() override;
  void SetWriteLimits(int stalledSeconds, int secondsLeft) override {
    writeLimits.push_back({stalledSeconds, secondsLeft});
  }
  void LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) override;
  bool CarrierLost() override { return open_ && watch_ && !carrier; }
  void SetCarrierWatch(bool on) override { watch_ = on; }
  void SetDtr(bool on) override { dtr = on; }
  int WaitHandle() const override { return -1; }

 private:
  std::string pending_;
  bool open_ = false;
  bool watch_ = true;
};

}  // namespace vyndar
