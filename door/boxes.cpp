// BoxIt: a framed box in one of four code page 437 frame styles, with an
// optional title set into its top side and an optional fill.

#include <algorithm>

#include "door/door.h"

namespace vyndar {

namespace {

struct FrameStyle {
  char topLeft, topRight, bottomLeft, bottomRight;
  char vertical, horizontal;
  char titleLeft, titleRight;  // the brackets around a title in the top side
};

// The numbers are code page 437 codes, passed as int and cast because those above 127 may not fit
// a char. An unknown style gives a frame of blanks, which still takes up its cells.
FrameStyle StyleOf(int style) {
  auto frame = [](int tl, int tr, int bl, int br, int v, int h, int left, int right) {
    auto c = [](int code) { return static_cast<char>(code); };
    return FrameStyle{c(tl), c(tr), c(bl), c(br), c(v), c(h), c(left), c(right)};
  };
  switch (style) {
    case 1: return frame(218, 191, 192, 217, 179, 196, 180, 195);
    case 2: return frame(201, 187, 200, 188, 186, 205, 181, 198);
    case 3: return frame(214, 183, 211, 189, 186, 196, 180, 195);
    case 4: return frame(213, 184, 212, 190, 179, 205, 181, 198);
    default: return frame(' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ');
  }
}

}  // namespace

void Door::BoxIt(const BoxOptions& box) {
  const FrameStyle frame = StyleOf(box.style);
  // The columns strictly between the sides: left 10 and right 30 leave 19.
  const int inner = std::max(0, box.right - box.left - 1);
  const DisplayOptions frameColours{.fg = box.frameFg, .bg = box.frameBg};
  auto horizontals = [&](int count) { return std::string(std::max(0, count), frame.horizontal); };

  // The title needs four more columns, for two blanks and two brackets; a longer one is dropped,
  // not cut. The size is cast to int because inner - 4 can be negative.
  const bool titled = !box.title.empty() && static_cast<int>(box.title.size()) <= inner - 4;
  if (titled) {
    const std::string title = " " + box.title + " ";
    // With inner 19 and the title "HELP", the padded title is 6 wide, the gap 13 and the run 5.
    // The odd column goes to the right: 5 + 1 + 6 + 1 + 6 = 19.
    const int gap = inner - static_cast<int>(title.size());
    const int run = gap / 2 - 1;
    Display(frame.topLeft + horizontals(run) + frame.titleLeft,
            {.fg = box.frameFg, .bg = box.frameBg, .row = box.top, .col = box.left});
    // This piece and the next name no position, so they must directly follow the one before them.
    Display(title, {.fg = box.titleFg, .bg = box.titleBg});
    Display(frame.titleRight + horizontals(run + gap % 2) + frame.topRight, frameColours);
  } else {
    Display(frame.topLeft + horizontals(inner) + frame.topRight,
            {.fg = box.frameFg, .bg = box.frameBg, .row = box.top, .col = box.left});
  }

  // Black on black means no fill, and the inside is then left as it was.
  const bool filled = box.fillFg != 0 || box.fillBg != 0;
  const std::string side(1, frame.vertical);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    Display(side, {.fg = box.frameFg, .bg = box.frameBg, .row = row, .col = box.left});
    if (filled) {
      Display(std::string(inner, static_cast<char>(box.fillChar)),
              {.fg = box.fillFg, .bg = box.fillBg});
    }
    // Placed by column, since without a fill the cursor is not at the right side.
    Display(side, {.fg = box.frameFg, .bg = box.frameBg, .row = row, .col = box.right});
  }

  Display(frame.bottomLeft + horizontals(inner) + frame.bottomRight,
          {.fg = box.frameFg, .bg = box.frameBg, .row = box.bottom, .col = box.left});
  // Done last, as the bottom side was drawn in the frame's colours.
  if (filled) console_.Screen().SetAttribute(MakeAttribute(box.fillFg, box.fillBg));
}

}  // namespace vyndar
