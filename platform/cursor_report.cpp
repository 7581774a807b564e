/*
 * Matches the report one byte at a time, keeping its place between calls, so a report split over
 * several reads is still found; the row and column values are not kept.
 */
#include "platform/cursor_report.h"

#include "platform/control_bytes.h"

namespace vyndar {

namespace {

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

bool CursorReportWatch::Take(uint8_t byte) {
  switch (state_) {
    case State::Outside: break;
    case State::AfterEsc:
      if (byte == '[') {
        state_ = State::Row;
        digitSeen_ = false;
        return false;
      }
      break;
    case State::Row:
      if (IsDigit(byte)) {
        digitSeen_ = true;
        return false;
      }
      if (byte == ';' && digitSeen_) {
        state_ = State::Column;
        // The column needs a digit of its own: without this reset, ESC [ 12 ; R would count as a
        // report.
        digitSeen_ = false;
        return false;
      }
      break;
    case State::Column:
      if (IsDigit(byte)) {
        digitSeen_ = true;
        return false;
      }
      if (byte == 'R' && digitSeen_) {
        state_ = State::Outside;
        return true;
      }
      break;
  }
  // Anything else ends a report begun; an ESC may begin the next one.
  state_ = byte == ESC ? State::AfterEsc : State::Outside;
  return false;
}

}  // namespace vyndar
