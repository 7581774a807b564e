#include "door/caller_output.h"

#include <optional>

#include "door/screen_changes.h"
#include "platform/linux/caller_charset.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr double MODEM_RATES_BELOW = 19200;
// Output goes out at the latest when this much has been collected, so that
// a long file does not pile up in memory before the next flush.
constexpr std::size_t MOST_PENDING_OUTPUT = 64 * 1024;

// The caller's screen shows whatever the BBS or the other program left
// there: nothing is known for sure, but the colours the other program says
// it left.
ScreenModel ScreenAtStart(std::string_view carriedColours) {
  ScreenModel screen;
  screen.ForgetCertainty();
  const std::string digits(carriedColours);
  const bool number = !digits.empty() && digits.size() <= 3 &&
                      digits.find_first_not_of("0123456789") == std::string::npos;
  if (number && std::stoi(digits) <= 255) {
    screen.Feed(ColourSequence(screen, static_cast<uint8_t>(std::stoi(digits))));
  }
  return screen;
}

// Whether the line turns the byte into a glyph that every terminal draws.
bool DrawnByEveryTerminal(uint8_t byte, CallerCharset charset) {
  const std::string sent = ToCallerCharset(std::string(1, static_cast<char>(byte)), charset);
  if (sent.size() != 1) return !sent.empty();  // a glyph in UTF-8
  const auto out = static_cast<uint8_t>(sent[0]);
  return out >= 0x20 && out != 0x7F;
}

}  // namespace

bool SendsScreenChanges(const DoorSession& session) {
  if (session.ansiMode == 0 || session.localOnly != 0) return false;
  if (session.screenChanges != 0) return session.screenChanges > 0;
  const double rate = LeadingValue(session.baudText);
  return rate > 0 && rate < MODEM_RATES_BELOW;
}

CallerOutput::CallerOutput(Line& line, const DoorSession& session, std::string_view carriedColours)
    : line_(line), session_(session), atOpen_(ScreenAtStart(carriedColours)), shown_(atOpen_) {}

CallerOutput::~CallerOutput() { Flush(); }

std::string CallerOutput::CarriedColours() const {
  if (!pending_.empty() || !shown_.Certain().colours || shown_.MidSequence()) return {};
  return std::to_string(shown_.Attribute());
}

bool CallerOutput::Open(const LineOptions& options) {
  pending_.clear();
  exactly_ = false;
  shown_ = atOpen_;
  // The line's character translation draws some control glyphs for sure.
  for (int byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<uint8_t>(byte);
    if (DrawnByEveryTerminal(ch, options.charset)) shown_.DrawnByEveryTerminal(ch);
  }
  return line_.Open(options);
}

void CallerOutput::Close() {
  Flush();
  line_.Close();
}

void CallerOutput::LetLastScreenArrive(int shownMs, int mostMs, bool askTerminal) {
  Flush();
  line_.LetLastScreenArrive(shownMs, mostMs, askTerminal);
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
    changes = ShortestChanges(next, notes);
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

// The changes from the caller's screen, or where the door cleared the
// screen, the same clear and the changes from the cleared screen (which
// also reach a screen not known for sure, and the rows below the last that
// every terminal has).
std::optional<std::string> CallerOutput::ShortestChanges(const ScreenModel& next,
                                                         const FeedNotes& notes) const {
  std::optional<std::string> best = ScreenChanges(shown_, next);
  if (notes.fullClear) {
    const std::string clear = ColourSequence(shown_, notes.clearAttribute) + "\x1b[2J";
    ScreenModel cleared = shown_;
    cleared.Feed(clear);
    cleared.TakeNotes();
    const std::optional<std::string> fromClear = ScreenChanges(cleared, next);
    if (fromClear && (!best || clear.size() + fromClear->size() < best->size())) {
      best = clear + *fromClear;
    }
  }
  return best;
}

}  // namespace vyndar
