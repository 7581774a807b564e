#pragma once
// The bytes that turn the caller's screen from one picture into another:
// the changed cells, runs of neighbours in one go, each run positioned and
// coloured tersely, blanks to the end of a row erased, and at the end the
// cursor and the colours where the new picture has them. Only what every
// ANSI-BBS terminal knows is used: cursor positioning and moves, CR LF,
// SGR 0, 1, 5, 30-37 and 40-47, and erasing to the end of the line. Row 24
// is the last one written (a terminal may have no more), never in its last
// cell (a terminal may scroll there), and a glyph in column 80 is always
// followed by an absolute position (terminals differ in where the cursor
// goes from there).

#include <optional>
#include <string>

#include "platform/screen_model.h"

namespace vyndar {

// Nothing when `shown` is not known for sure cell by cell, or `wanted` not
// in every part (cells, cursor, colours), or when the change needs what the
// rules above leave out.
std::optional<std::string> ScreenChanges(const ScreenModel& shown, const ScreenModel& wanted);

// The SGR that sets these colours on a terminal left as `from`; from SGR 0
// where its colours are not known.
std::string ColourSequence(const ScreenModel& from, uint8_t attr);

}  // namespace vyndar
