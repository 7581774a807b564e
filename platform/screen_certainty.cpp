// How sure the model is that a caller's terminal shows what it shows. The
// terminals in question are the ANSI-BBS ones: 80 columns, 24 or 25 rows
// (or more), ANSI.SYS rules or VT100 rules at the edges. Each rule below
// names the difference it guards against. The notes run before the byte or
// sequence takes effect, so they see the state it meets.

#include "platform/screen_model.h"

#include <algorithm>

#include "platform/control_bytes.h"

namespace vyndar {

namespace {

// The last row every such terminal has: a 24-row one scrolls at a line
// feed there, a 25-row one does not.
constexpr int LAST_SURE_ROW = 24;

bool IsKnownRendition(int value) {
  return value == 0 || value == 1 || value == 5 || (value >= 30 && value <= 37) ||
         (value >= 40 && value <= 47);
}

}  // namespace

FeedNotes ScreenModel::TakeNotes() {
  const FeedNotes notes = notes_;
  notes_ = FeedNotes{};
  return notes;
}

void ScreenModel::NoteControl(uint8_t byte) {
  switch (byte) {
    case ESC: break;
    case CR:
      // After a glyph in column 80 ANSI.SYS is on the next row already.
      // (Both kinds of terminal return to column 1 of the same row after
      // control glyphs.)
      if (!certain_.cursor || wrapPending_) LoseCursor();
      break;
    case LF:
      // Row 24 scrolls on a 24-row terminal only; a row not known for sure
      // may be the bottom one.
      if (!certain_.cursor || wrapPending_ || cursorRow_ >= LAST_SURE_ROW) LoseCells();
      break;
    case BS:
      // Some terminals go back onto the row above from column 1.
      if (CursorMayDiffer() || Apart() || cursorCol_ == 1) LoseCursor();
      break;
    case TAB:
      // DOS writes blanks up to the tab stop; a VT100 only moves.
      LoseCells();
      break;
    case BEL: ++notes_.bells; break;
    default: break;  // a glyph
  }
}

void ScreenModel::NoteGlyph(uint8_t ch) {
  if (!certain_.cursor || !certain_.colours) {
    LoseCells();
  } else if (KindOf(ch) == GlyphKind::ControlGlyph) {
    // Drawn on the next row by one kind of terminal, not at all by the
    // other; or drawn in column 80, where only one kind waits to wrap.
    if (wrapPending_ || cursorCol_ == SCREEN_COLS) LoseCursor();
  } else if (KindOf(ch) == GlyphKind::Control || (Apart() && wrapPending_)) {
    // A control byte that some terminal acts on; or a glyph that only one
    // kind of terminal draws on the next row.
    LoseCells();
  } else if (Apart() && cursorCol_ == SCREEN_COLS) {
    LoseCursor();  // one kind waits to wrap, the other is still in the row
  }
}

void ScreenModel::NoteGlyphDrawn() {
  // ANSI.SYS moves on at once after column 80, and on the bottom row of a
  // 24-row terminal that scrolls.
  if (wrapPending_ && cursorRow_ >= LAST_SURE_ROW) LoseCells();
}

void ScreenModel::NoteCsi(uint8_t final) {
  if (oddSequence_) {
    LoseCells();
    return;
  }
  if (privateMarker_) {
    const bool visibility =
        (final == 'h' || final == 'l') && parameterCount_ == 1 && Parameter(0, 0) == 25;
    if (visibility) {
      notes_.terminalSequences = true;
    } else {
      LoseCells();  // autowrap, origin mode and the like change the rules
    }
    return;
  }
  switch (final) {
    case 'H':
    case 'f':
      // A 24-row terminal stops at row 24.
      certain_.cursor = Parameter(0, 1) <= LAST_SURE_ROW;
      break;
    case 'A':
    case 'C':
    case 'D':
      if (CursorMayDiffer() || Apart()) LoseCursor();
      break;
    case 'B':
      if (CursorMayDiffer() || Apart() || cursorRow_ + Parameter(0, 1) > LAST_SURE_ROW) {
        LoseCursor();
      }
      break;
    case 's': break;
    case 'u':
      // xterm restores the colours saved with the place as well.
      LoseCursor();
      certain_.colours = false;
      break;
    case 'J':
      // ANSI.SYS knows ESC[2J only (and homes the cursor, a VT100 does not).
      if (Parameter(0, 0) == 2) {
        NoteFullClear(!CursorMayDiffer() && !Apart() && cursorRow_ == 1 && cursorCol_ == 1);
      } else {
        LoseCells();
      }
      break;
    case 'K':
      // ANSI.SYS knows erasing to the end of the line only.
      if (Parameter(0, 0) != 0 || CursorMayDiffer() || !certain_.colours) LoseCells();
      break;
    case 'm': NoteSelectGraphicRendition(); break;
    case 'n':  // the cursor position query and other status reports
    case 'c':  // the terminal's identity
      notes_.terminalSequences = true;
      break;
    default:
      LoseCells();  // scrolling regions, inserting, deleting: beyond ANSI.SYS
      break;
  }
}

void ScreenModel::NoteSelectGraphicRendition() {
  const int given = std::min(parameterCount_, MAX_PARAMETERS);
  for (int i = 0; i < given; ++i) {
    const int value = parameters_[i];
    if (value == 0) {
      certain_.colours = true;
    } else if (!IsKnownRendition(value)) {
      // Reverse video is a mode of its own on a terminal; bright colours
      // 90-97, 256 colours and the like are unknown to ANSI.SYS.
      certain_.colours = false;
    }
  }
}

void ScreenModel::NoteFullClear(bool cursorWasHome) {
  if (certain_.colours) {
    certain_.cells = true;
    notes_.fullClear = true;
    notes_.clearAttribute = attr_;
  }
  certain_.cursor = cursorWasHome;
}

}  // namespace vyndar
