#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vyndar {

namespace {

constexpr char ESC = 27;
constexpr char DEL = 127;
constexpr char BS = 8;

// Parameter bytes beyond this are not a key sequence but noise.
constexpr std::size_t MAX_PARAMETER_BYTES = 16;

struct FinalKey {
  char final;
  uint8_t scanCode;
};

// ESC [ <final> and ESC O <final> (modifier parameters such as ESC[1;5A ignored).
constexpr std::array<FinalKey, 10> LETTER_FINALS = {{
    {'A', SCAN_UP},
    {'B', SCAN_DOWN},
    {'C', SCAN_RIGHT},
    {'D', SCAN_LEFT},
    {'H', SCAN_HOME},
    {'F', SCAN_END},
    {'P', SCAN_F1},
    {'Q', SCAN_F1 + 1},
    {'R', SCAN_F1 + 2},
    {'S', SCAN_F1 + 3},
}};

// ESC [ <number> ~ of the VT220 and rxvt.
uint8_t TildeScanCode(int number) {
  switch (number) {
    case 1:
    case 7: return SCAN_HOME;
    case 2: return SCAN_INS;
    case 3: return SCAN_DEL;
    case 4:
    case 8: return SCAN_END;
    case 5: return SCAN_PGUP;
    case 6: return SCAN_PGDN;
    default: break;
  }
  if (number >= 11 && number <= 15) return static_cast<uint8_t>(SCAN_F1 + number - 11);  // F1..F5
  if (number >= 17 && number <= 21) return static_cast<uint8_t>(SCAN_F1 + number - 12);  // F6..F10
  return 0;
}

uint8_t LetterScanCode(char final) {
  for (const FinalKey& entry : LETTER_FINALS) {
    if (entry.final == final) return entry.scanCode;
  }
  return 0;
}

// The first number of a parameter text such as "15" or "1;5". A number of
// more digits than any key's stops growing, so that it cannot overflow.
int FirstNumber(std::string_view parameters) {
  constexpr int PAST_EVERY_KEY = 1000;
  int number = 0;
  for (char ch : parameters) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    number = std::min(number * 10 + (ch - '0'), PAST_EVERY_KEY);
  }
  return number;
}

bool IsParameterByte(char ch) { return ch >= 0x20 && ch <= 0x3F; }
bool IsFinalByte(char ch) { return ch >= 0x40 && ch <= 0x7E; }

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  pending_ += bytes;
  DecodeAll();
}

void KeyDecoder::NoMoreBytes() {
  while (!pending_.empty()) {
    if (DecodeFront() == Step::Decoded) continue;
    if (pending_ == "\x1bO") {
      Emit(Key::Extended(AltScanCode('O')));
      pending_.clear();
    } else {
      // A lone ESC, or the start of a sequence that never finished: the
      // ESC is a key of its own and the rest are ordinary keys.
      Emit(Key::Character(ESC));
      pending_.erase(0, 1);
    }
  }
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Clear() {
  pending_.clear();
  keys_.clear();
}

void KeyDecoder::DecodeAll() {
  while (!pending_.empty() && DecodeFront() == Step::Decoded) {
  }
}

KeyDecoder::Step KeyDecoder::DecodeFront() {
  const char first = pending_[0];
  if (first != ESC) {
    if (first == DEL) {
      Emit(Key::Character(BS));
    } else if (first != '\0') {
      Emit(Key::Character(first));
    }
    pending_.erase(0, 1);
    return Step::Decoded;
  }
  if (pending_.size() < 2) return Step::NeedMore;

  const char second = pending_[1];
  if (second == 'O') {  // SS3: ESC O <final>
    if (pending_.size() < 3) return Step::NeedMore;
    if (const uint8_t scanCode = LetterScanCode(pending_[2])) Emit(Key::Extended(scanCode));
    pending_.erase(0, 3);
    return Step::Decoded;
  }
  if (second == '[') {
    if (pending_.size() < 3) return Step::NeedMore;
    if (pending_[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
      if (pending_.size() < 4) return Step::NeedMore;
      const char final = pending_[3];
      if (final >= 'A' && final <= 'E')
        Emit(Key::Extended(static_cast<uint8_t>(SCAN_F1 + final - 'A')));
      pending_.erase(0, 4);
      return Step::Decoded;
    }
    std::size_t end = 2;
    while (end < pending_.size() && IsParameterByte(pending_[end])) ++end;
    const std::string_view parameters = std::string_view(pending_).substr(2, end - 2);
    if (parameters.size() > MAX_PARAMETER_BYTES) {
      pending_.erase(0, end);  // noise: drop it
      return Step::Decoded;
    }
    if (end == pending_.size()) return Step::NeedMore;
    const char final = pending_[end];
    if (IsFinalByte(final)) {
      const uint8_t scanCode =
          final == '~' ? TildeScanCode(FirstNumber(parameters)) : LetterScanCode(final);
      if (scanCode != 0) Emit(Key::Extended(scanCode));
      pending_.erase(0, end + 1);
    } else {
      pending_.erase(0, end);  // broken off: the byte that broke it counts on its own
    }
    return Step::Decoded;
  }
  if (const uint8_t altScanCode = AltScanCode(second)) {
    Emit(Key::Extended(altScanCode));
    pending_.erase(0, 2);
    return Step::Decoded;
  }
  Emit(Key::Character(ESC));
  pending_.erase(0, 1);
  return Step::Decoded;
}

}  // namespace vyndar
