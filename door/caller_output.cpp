#include "door/caller_output.h"

#include <optional>

#include "door/dropfile_text.h"
#include "door/screen_changes.h"

namespace vyndar {

namespace {

constexpr double MODEM_RATES_BELOW = 19200;
// Output goes out at the latest when this much has been collected, so that
// a long file does not pile up in memory before the next flush.
constexpr std::size_t MOST_PENDING_OUTPUT = 64 * 1024;

// A fresh model that knows nothing for sure: the caller's screen shows
// whatever the BBS or the other program left there.
ScreenModel UnknownScreen() {
  ScreenModel screen;
  screen.ForgetCertainty();
  return screen;
}

}  // namespace

bool SendsScreenChanges(const DoorSession& session) {
  if (session.ansiMode == 0 || session.localOnly != 0) return false;
  if (session.screenChanges != 0) return session.screenChanges > 0;
  const double rate = NumberOf(session.baudText);
  return rate > 0 && rate < MODEM_RATES_BELOW;
}

CallerOutput::CallerOutput(Line& line, const DoorSession& session)
    : line_(line), session_(session), shown_(UnknownScreen()) {}

int CallerOutput::Open(const LineOptions& options) {
  pending_.clear();
  exactly_ = false;
  shown_ = UnknownScreen();
  return line_.Open(options);
}

void CallerOutput::Close() {
  Flush();
  line_.Close();
}

void CallerOutput::Send(std::string_view bytes) {
  if (pending_.empty() && !SendsScreenChanges(session_)) {
    // The door's bytes as they are: the line collects them itself.
    shown_.Feed(bytes);
    shown_.TakeNotes();
    line_.Send(bytes);
    return;
  }
  pending_ += bytes;
  if (pending_.size() >= MOST_PENDING_OUTPUT) Flush();
}

void CallerOutput::SendExactly(std::string_view bytes) {
  pending_ += bytes;
  exactly_ = true;
}

void CallerOutput::Flush() {
  if (pending_.empty()) {
    line_.Flush();
    return;
  }
  ScreenModel next = shown_;
  next.Feed(pending_);
  const FeedNotes notes = next.TakeNotes();
  std::optional<std::string> changes;
  // A sequence cut off at either end would run into the changes.
  if (!exactly_ && !notes.terminalSequences && !shown_.MidSequence() && !next.MidSequence() &&
      SendsScreenChanges(session_)) {
    changes = ScreenChanges(shown_, next);
    if (changes) changes->append(static_cast<std::size_t>(notes.bells), '\a');
  }
  if (changes && changes->size() < pending_.size()) {
    line_.Send(*changes);
  } else {
    line_.Send(pending_);
  }
  line_.Flush();
  shown_ = next;
  pending_.clear();
  exactly_ = false;
}

}  // namespace vyndar
