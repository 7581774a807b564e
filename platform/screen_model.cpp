// The interpreter follows ANSI.SYS: ESC [ parameters final-byte, where the
// final byte says what to do. Sequences it does not know are swallowed;
// every byte that is neither a control byte it knows nor part of a
// sequence is a code page 437 glyph. Parameter values and counts are
// capped, so a hostile screen file cannot drive a long loop or overflow.

#include "platform/screen_model.h"

#include <algorithm>

#include "platform/control_bytes.h"

namespace vyndar {

namespace {

constexpr uint8_t DEFAULT_ATTRIBUTE = 0x07;
constexpr uint8_t BRIGHT_BIT = 0x08;
constexpr uint8_t BLINK_BIT = 0x80;

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

ScreenModel::ScreenModel() {
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<uint8_t>(ch);
    glyphKinds_[byte] = IsControlGlyph(byte) ? GlyphKind::ControlGlyph
                        : byte < 0x20        ? GlyphKind::Control
                                             : GlyphKind::Glyph;
  }
}

void ScreenModel::Feed(std::string_view bytes) {
  for (char byte : bytes) FeedByte(static_cast<uint8_t>(byte));
}

void ScreenModel::FeedByte(uint8_t byte) {
  switch (state_) {
    case ParseState::Ground: FeedControl(byte); break;
    case ParseState::Escape:
      if (byte == '[') {
        state_ = ParseState::Csi;
        parameters_.fill(0);
        parameterCount_ = 1;
        privateMarker_ = false;
        oddSequence_ = false;
      } else {
        // Not a sequence: ANSI.SYS shows the ESC as its glyph, where a VT100
        // takes it for a sequence of its own.
        state_ = ParseState::Ground;
        LoseCells();
        PutGlyph(ESC);
        FeedByte(byte);
      }
      break;
    case ParseState::Csi: FeedCsiByte(byte); break;
  }
}

void ScreenModel::FeedControl(uint8_t byte) {
  NoteControl(byte);
  switch (byte) {
    case ESC: state_ = ParseState::Escape; break;
    case CR: CarriageReturn(); break;
    case LF: LineFeed(); break;
    case BS: MoveCursor(cursorRow_, cursorCol_ - 1); break;
    case TAB: MoveCursor(cursorRow_, (cursorCol_ - 1) / 8 * 8 + 9); break;
    case BEL: break;  // the sound is the console's business, not a glyph
    default: FeedGlyph(byte);
  }
}

void ScreenModel::FeedGlyph(uint8_t ch) {
  NoteGlyph(ch);
  PutGlyph(ch);
  NoteGlyphDrawn();
}

void ScreenModel::FeedCsiByte(uint8_t byte) {
  if (IsDigit(byte)) {
    if (parameterCount_ <= MAX_PARAMETERS) {
      int& value = parameters_[parameterCount_ - 1];
      value = std::min(value * 10 + (byte - '0'), MAX_PARAMETER_VALUE);
    }
  } else if (byte == ';') {
    // One past the limit marks "discard the rest".
    if (parameterCount_ <= MAX_PARAMETERS) ++parameterCount_;
    if (parameterCount_ > MAX_PARAMETERS) oddSequence_ = true;
  } else if (byte == '?') {
    privateMarker_ = true;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    // Other parameter and intermediate bytes: no meaning here.
    oddSequence_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = ParseState::Ground;
    NoteCsi(byte);
    RunCsi(byte);
  } else {
    // A control byte breaks off the sequence and counts on its own (a
    // VT100 acts on it and goes on with the sequence).
    state_ = ParseState::Ground;
    LoseCells();
    FeedByte(byte);
  }
}

int ScreenModel::Parameter(int index, int fallback) const {
  const int given = std::min(parameterCount_, MAX_PARAMETERS);
  if (index >= given || parameters_[index] == 0) return fallback;
  return parameters_[index];
}

void ScreenModel::RunCsi(uint8_t final) {
  if (privateMarker_) {
    // ESC[?25h shows the cursor, ESC[?25l hides it; other modes mean nothing here.
    if ((final == 'h' || final == 'l') && Parameter(0, 0) == 25) cursorVisible_ = final == 'h';
    return;
  }
  switch (final) {
    case 'H':  // cursor position: row;col, each 1 when left out
    case 'f': MoveCursor(Parameter(0, 1), Parameter(1, 1)); break;
    case 'A':  // up
      MoveCursor(cursorRow_ - Parameter(0, 1), cursorCol_);
      break;
    case 'B':  // down
      MoveCursor(cursorRow_ + Parameter(0, 1), cursorCol_);
      break;
    case 'C':  // right
      MoveCursor(cursorRow_, cursorCol_ + Parameter(0, 1));
      break;
    case 'D':  // left
      MoveCursor(cursorRow_, cursorCol_ - Parameter(0, 1));
      break;
    case 's':  // save the cursor position
      savedRow_ = cursorRow_;
      savedCol_ = cursorCol_;
      break;
    case 'u':  // restore it
      MoveCursor(savedRow_, savedCol_);
      break;
    case 'J': EraseDisplay(Parameter(0, 0)); break;
    case 'K': EraseLine(Parameter(0, 0)); break;
    case 'm': SelectGraphicRendition(); break;
    default:
      // Everything else, the cursor position query ESC[6n included: the
      // model has no one to answer, so it is ignored.
      break;
  }
}

void ScreenModel::SelectGraphicRendition() {
  const int given = std::min(parameterCount_, MAX_PARAMETERS);
  for (int i = 0; i < given; ++i) {
    const int value = parameters_[i];
    if (value == 0) {
      attr_ = DEFAULT_ATTRIBUTE;
    } else if (value == 1) {
      attr_ |= BRIGHT_BIT;
    } else if (value == 5) {
      attr_ |= BLINK_BIT;
    } else if (value == 7) {
      const int fg = attr_ & 0x07;
      const int bg = (attr_ >> 4) & 0x07;
      attr_ = static_cast<uint8_t>((attr_ & (BRIGHT_BIT | BLINK_BIT)) | (fg << 4) | bg);
    } else if (value >= 30 && value <= 37) {
      attr_ = static_cast<uint8_t>((attr_ & 0xF8) | PC_COLOUR_OF_ANSI[value - 30]);
    } else if (value >= 40 && value <= 47) {
      attr_ = static_cast<uint8_t>((attr_ & 0x8F) | (PC_COLOUR_OF_ANSI[value - 40] << 4));
    }
  }
}

void ScreenModel::EraseDisplay(int mode) {
  const Cell blank{' ', attr_};
  const int cursor = (cursorRow_ - 1) * SCREEN_COLS + (cursorCol_ - 1);
  switch (mode) {
    case 0:  // from the cursor to the end of the screen
      Fill(cursor, SCREEN_CELLS, blank);
      break;
    case 1:  // from the start of the screen to the cursor
      Fill(0, cursor + 1, blank);
      break;
    case 2:  // the whole screen; ANSI.SYS also homes the cursor
      Fill(0, SCREEN_CELLS, blank);
      MoveCursor(1, 1);
      break;
    default: break;
  }
}

void ScreenModel::EraseLine(int mode) {
  const Cell blank{' ', attr_};
  int from = 1;
  int to = SCREEN_COLS;
  switch (mode) {
    case 0:  // from the cursor to the end of the line
      from = cursorCol_;
      break;
    case 1:  // from the start of the line to the cursor
      to = cursorCol_;
      break;
    case 2:  // the whole line
      break;
    default: return;
  }
  const int rowStart = (cursorRow_ - 1) * SCREEN_COLS;
  std::fill(cells_.begin() + rowStart + from - 1, cells_.begin() + rowStart + to, blank);
  // Erasing to the end goes from each kind of terminal's own cursor.
  const int quietFrom = mode == 0 ? quietCol_ : from;
  std::fill(quietCells_.begin() + rowStart + quietFrom - 1, quietCells_.begin() + rowStart + to,
            blank);
}

void ScreenModel::Fill(int from, int to, Cell cell) {
  std::fill(cells_.begin() + from, cells_.begin() + to, cell);
  std::fill(quietCells_.begin() + from, quietCells_.begin() + to, cell);
}

void ScreenModel::PutGlyph(uint8_t ch) {
  if (wrapPending_) {
    CarriageReturn();
    LineFeed();
  }
  const int rowStart = (cursorRow_ - 1) * SCREEN_COLS;
  cells_[rowStart + cursorCol_ - 1] = Cell{ch, attr_};
  // A terminal without control glyphs draws the others where its own
  // cursor is, behind by one for each control glyph since the cursor was
  // last placed.
  const bool quietDrawsIt = KindOf(ch) != GlyphKind::ControlGlyph;
  const bool together = quietCol_ == cursorCol_;
  if (quietDrawsIt) quietCells_[rowStart + quietCol_ - 1] = Cell{ch, attr_};
  if (cursorCol_ == SCREEN_COLS) {
    wrapPending_ = true;
  } else {
    ++cursorCol_;
  }
  if (quietDrawsIt) quietCol_ = together ? cursorCol_ : quietCol_ + 1;
}

void ScreenModel::CarriageReturn() {
  cursorCol_ = 1;
  quietCol_ = 1;
  wrapPending_ = false;
}

void ScreenModel::LineFeed() {
  wrapPending_ = false;
  if (cursorRow_ == scrollBottom_) {
    ScrollUp();
  } else if (cursorRow_ < SCREEN_ROWS) {
    ++cursorRow_;
  }
}

void ScreenModel::ScrollUp() {
  const int regionStart = (scrollTop_ - 1) * SCREEN_COLS;
  const int regionEnd = scrollBottom_ * SCREEN_COLS;
  for (auto* cells : {&cells_, &quietCells_}) {
    std::copy(cells->begin() + regionStart + SCREEN_COLS, cells->begin() + regionEnd,
              cells->begin() + regionStart);
  }
  Fill(regionEnd - SCREEN_COLS, regionEnd, Cell{' ', attr_});
}

void ScreenModel::MoveCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, SCREEN_ROWS);
  cursorCol_ = std::clamp(col, 1, SCREEN_COLS);
  quietCol_ = cursorCol_;
  wrapPending_ = false;
}

void ScreenModel::Put(int row, int col, std::string_view text, uint8_t attr) {
  if (row < 1 || row > SCREEN_ROWS || col < 1) return;
  for (char ch : text) {
    if (col > SCREEN_COLS) break;
    const int index = (row - 1) * SCREEN_COLS + (col++ - 1);
    Fill(index, index + 1, Cell{static_cast<uint8_t>(ch), attr});
  }
}

Cell ScreenModel::At(int row, int col) const {
  if (row < 1 || row > SCREEN_ROWS || col < 1 || col > SCREEN_COLS) return Cell{};
  return cells_[(row - 1) * SCREEN_COLS + (col - 1)];
}

Cell ScreenModel::QuietAt(int row, int col) const {
  if (row < 1 || row > SCREEN_ROWS || col < 1 || col > SCREEN_COLS) return Cell{};
  return quietCells_[(row - 1) * SCREEN_COLS + (col - 1)];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  if (row < 1 || row > SCREEN_ROWS) return text;
  for (int col = 1; col <= SCREEN_COLS; ++col) text += static_cast<char>(At(row, col).ch);
  return text;
}

void ScreenModel::Clear() {
  Fill(0, SCREEN_CELLS, Cell{' ', attr_});
  MoveCursor(1, 1);
}

void ScreenModel::SetCursor(int row, int col) { MoveCursor(row, col); }

void ScreenModel::SetScrollRegion(int top, int bottom) {
  top = std::clamp(top, 1, SCREEN_ROWS);
  bottom = std::clamp(bottom, 1, SCREEN_ROWS);
  if (top >= bottom) {
    top = 1;
    bottom = SCREEN_ROWS;
  }
  scrollTop_ = top;
  scrollBottom_ = bottom;
}

}  // namespace vyndar
