// Output to both audiences: the caller gets ANSI sequences (or plain text
// when the terminal takes none), the local console gets the same text at
// the door's cursor. Texts may carry colour markup: a span between two
// equal marker characters is drawn in that marker's colour; "*" before the
// opening marker darkens the span, "%" makes it blink.

#include <algorithm>

#include "door/door.h"

namespace vyndar {

namespace {

const std::string RESET = "\x1b[0m";

// A colour sequence, ESC [ rendition ; foreground ; background m, by its
// parts. The rendition is '0' for a dark colour, '1' for a bright one and
// '5' for blinking.
struct ColourSequence {
  char rendition;
  std::string foreground;
  std::string background;

  std::string Text() const {
    return "\x1b[" + std::string(1, rendition) + ';' + foreground + ';' + background + 'm';
  }
};

constexpr char DARK = '0';
constexpr char BRIGHT = '1';
constexpr char BLINKING = '5';

// Without colour everything is bright white on black; a colour outside
// 0 to 14 is bright white, a background outside 1 to 7 black.
ColourSequence SequenceOf(int fg, int bg, bool colour) {
  if (!colour) return {BRIGHT, "37", "40"};
  const bool inRange = fg >= 0 && fg <= 14;
  const char rendition = inRange && fg <= 7 ? DARK : BRIGHT;
  const char fgDigit = inRange ? AnsiDigitOfPc(fg) : '7';
  const char bgDigit = bg >= 1 && bg <= 7 ? AnsiDigitOfPc(bg) : '0';
  return {rendition, std::string{'3', fgDigit}, std::string{'4', bgDigit}};
}

// The colour of a span between two of these markers; 0 for any other byte.
int MarkerColour(char c) {
  switch (c) {
    case '@': return 11;
    case '^': return 12;
    case '|': return 13;
    case '{': return 14;
    case '}': return 15;
    case '~': return 9;
    case '`': return 10;
    default: return 0;
  }
}

bool IsModifier(char c) { return c == '*' || c == '%'; }

}  // namespace

std::string Door::AnsiColour(int fg, int bg) const {
  return SequenceOf(fg, bg, session.colourMode != 0).Text();
}

// A bright colour (above 7) keeps its own sequence and gets a blinking copy
// after it (the blinking one alone would lose the brightness); any other
// blinks in place.
std::string Door::ColourSequenceFor(int fg, int bg, bool blink) const {
  ColourSequence sequence = SequenceOf(fg, bg, session.colourMode != 0);
  if (!blink) return sequence.Text();
  const std::string kept = fg > 7 ? sequence.Text() : "";
  sequence.rendition = BLINKING;
  return kept + sequence.Text();
}

std::string Door::StripMarkup(std::string text, std::size_t start) {
  const std::size_t length = text.size();
  for (std::size_t d = start; d < length; ++d) {
    if (d + 2 < text.size() && IsModifier(text[d]) && IsModifier(text[d + 1]) &&
        text[d] != text[d + 1] && MarkerColour(text[d + 2]) != 0) {
      text.erase(d, 3);
    }
    if (d + 1 < text.size() && IsModifier(text[d]) && MarkerColour(text[d + 1]) != 0) {
      text.erase(d, 2);
    }
  }
  return text;
}

// Replaces each marker pair of the coloured form by colour sequences and
// removes the pair from the plain form. After a pair the scan goes on just
// past where its opening marker stood; the sequences put in contain no
// marker characters, so a span's inner markers are found next.
void Door::ResolveSpans(std::string& coloured, std::string& plain,
                        const DisplayOptions& options) const {
  std::size_t scanFrom = 0;
  bool resolvedOne = true;
  while (resolvedOne) {
    resolvedOne = false;
    for (std::size_t m = scanFrom; m < coloured.size() && !resolvedOne; ++m) {
      int colour = MarkerColour(coloured[m]);
      if (colour == 0) continue;
      scanFrom = m + 1;
      const std::size_t q = coloured.find(coloured[m], m + 1);
      if (q == std::string::npos) continue;  // no partner: the marker stays as it is

      std::size_t headLength = m;
      // A blinking text blinks inside its spans as well.
      bool spanBlinks = options.blink;
      const char before = m >= 1 ? coloured[m - 1] : '\0';
      const char twoBefore = m >= 2 ? coloured[m - 2] : '\0';
      if (IsModifier(before) && IsModifier(twoBefore) && before != twoBefore) {
        headLength = m - 2;
        colour -= 8;
        spanBlinks = true;
      } else if (before == '*') {
        headLength = m - 1;
        colour -= 8;
      } else if (before == '%') {
        headLength = m - 1;
        spanBlinks = true;
      }

      for (int pass = 0; pass < 2; ++pass) {
        const std::size_t found = plain.find(coloured[m]);
        if (found != std::string::npos) plain.erase(found, 1);
      }

      const std::string rest =
          ColourSequenceFor(options.fg, options.bg, options.blink) + coloured.substr(q + 1);
      const std::string span =
          ColourSequenceFor(colour, options.bg, spanBlinks) + coloured.substr(m + 1, q - m - 1);

      coloured = coloured.substr(0, headLength) + RESET + span + RESET + rest;
      resolvedOne = true;
    }
  }
}

void Door::Display(std::string_view text, const DisplayOptions& options) {
  if (options.row != 0) session.cursorRow = static_cast<int16_t>(options.row);
  if (options.col != 0) session.cursorCol = static_cast<int16_t>(options.col);

  std::string coloured =
      ColourSequenceFor(options.fg, options.bg, options.blink) + std::string(text);
  std::string plain(text);
  if (options.markup) {
    const std::size_t modifier = plain.find_first_of("*%");
    if (modifier != std::string::npos) plain = StripMarkup(plain, modifier);
    ResolveSpans(coloured, plain, options);
  }

  session.cursorRow = std::clamp<int16_t>(session.cursorRow, 1, 23);
  session.cursorCol = std::clamp<int16_t>(session.cursorCol, 1, 80);
  const int plainLength = static_cast<int>(plain.size());
  if (options.centre && plainLength <= 80) {
    const int gap = 80 - plainLength;
    session.cursorCol = static_cast<int16_t>(gap > 1 ? gap / 2 : 1);
  }

  std::string output = plain;
  if (session.ansiMode != 0) {
    output = "\x1b[" + std::to_string(session.cursorRow) + ";" + std::to_string(session.cursorCol) +
             "f" + (session.colourMode != 0 ? coloured : plain) + RESET;
  }
  console_.Screen().SetCursor(session.cursorRow, session.cursorCol);
  ToLocal(output);
  ToCaller(options.beep ? output + '\a' : output);

  session.cursorCol = static_cast<int16_t>(std::min(80, session.cursorCol + plainLength));
  if (options.newLine) NewLine(1);
  console_.Screen().SetAttribute(MakeAttribute(15, 0));
}

void Door::ClearScreen(int bg) {
  session.cursorRow = 1;
  session.cursorCol = 1;
  if (bg >= 32) {
    bg = 0;
  } else if (bg >= 8) {
    bg %= 8;
  }
  const std::string clear = AnsiColour(15, bg) + "\x1b[2J";
  ToCaller(session.ansiMode != 0 ? clear : "\f");
  ScreenModel& screen = console_.Screen();
  screen.SetCursor(1, 1);
  if (session.ansiMode != 0) {
    ToLocal(clear);
  } else {
    screen.Clear();
  }
  if (LocalDisplayOn()) StatusLine();
}

void Door::ClrEol(int row, int col, int bg) {
  if (row < 1 || row > 23 || col < 1 || col > 80) return;
  const std::string clear = AnsiColour(15, bg) + "\x1b[0K";
  console_.Screen().SetCursor(row, col);
  ToLocal(clear);
  if (HasCaller()) {
    Display("", {.fg = 0, .bg = 0, .row = row, .col = col});
    ToCaller(clear);
  }
  Display("", {.fg = 0, .bg = 0, .row = session.cursorRow, .col = session.cursorCol});
  console_.Screen().SetCursor(session.cursorRow, session.cursorCol);
}

void Door::NewLine(int count) {
  if (count < 1) return;
  for (int i = 0; i < count; ++i) {
    ToCaller("\r\n");
    ToLocal("\r\n");
    if (++session.cursorRow > 23) {
      // Past the bottom row the caller gets one line end more; the door's
      // cursor stays on row 23.
      ToCaller("\r\n");
      session.cursorRow = 23;
    }
  }
  session.cursorCol = 1;
}

void Door::ToCaller(std::string_view bytes) {
  if (HasCaller()) line_.Send(bytes);
}

void Door::ToLocal(std::string_view bytes) {
  console_.ShowScreen(LocalDisplayOn());
  console_.Write(bytes);
}

void Door::WriteLocal(std::string_view text, uint8_t attribute) {
  console_.Screen().SetAttribute(attribute);
  console_.Write(text);
}

}  // namespace vyndar
