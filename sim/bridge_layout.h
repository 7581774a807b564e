#pragma once
// Where the bridge's framed panels and the views inside them stand on the
// screen, for every routine that draws them. Rows and columns count from 1.

#include <string>
#include <utility>

#include "door/door.h"

namespace vyndar {

// A rectangle of the screen, both ends included.
struct ScreenArea {
  int top;
  int left;
  int bottom;
  int right;

  constexpr int Width() const { return right - left + 1; }
  constexpr bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
};

// What lies inside a frame.
constexpr ScreenArea Inside(ScreenArea frame) {
  return {frame.top + 1, frame.left + 1, frame.bottom - 1, frame.right - 1};
}

constexpr ScreenArea SHORT_RANGE_FRAME = {2, 2, 10, 18};
constexpr ScreenArea VIEWSCREEN_FRAME = {2, 21, 10, 59};
constexpr ScreenArea SYSTEMS_FRAME = {12, 2, 21, 18};
constexpr ScreenArea SHIP_STATUS_FRAME = {13, 21, 21, 59};
constexpr ScreenArea COMMAND_FRAME = {2, 62, 21, 79};
// The centre of the bridge, from the top of the viewscreen to the bottom of
// the Ship Status box: the course dialog and the long-range view cover it.
constexpr ScreenArea CENTRE_FRAME = {2, 21, 21, 59};

// The starfield and the enemy pictures.
constexpr ScreenArea VIEWSCREEN = Inside(VIEWSCREEN_FRAME);

// A view of the sector around the ship: the screen area it fills and the
// ship's place in it, which stays the same wherever the ship is.
struct SectorWindow {
  ScreenArea area;
  int shipRow;
  int shipCol;
};

constexpr SectorWindow SHORT_RANGE_WINDOW = {Inside(SHORT_RANGE_FRAME), 6, 10};
constexpr SectorWindow LONG_RANGE_WINDOW = {Inside(CENTRE_FRAME), 11, 40};

// The frame styles of the panels.
constexpr int STYLE_SINGLE = 1;
constexpr int STYLE_DOUBLE_HORIZONTAL = 4;

// A panel of the bridge: white frame and blank fill on black, and the title
// (if any) in white.
inline BoxOptions Panel(ScreenArea frame, int style, std::string title = "") {
  return {.top = frame.top,
          .left = frame.left,
          .bottom = frame.bottom,
          .right = frame.right,
          .style = style,
          .frameFg = 15,
          .frameBg = 0,
          .fillFg = 15,
          .fillBg = 0,
          .title = std::move(title),
          .titleFg = 15};
}

}  // namespace vyndar
