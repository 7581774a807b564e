#pragma once
// Finds a terminal's answer to the cursor-position query ESC[6n in what the
// caller sends: ESC [ row ; column R. Keys the caller types around it
// (arrow keys are ESC sequences too) do not count.

#include <cstdint>

namespace vyndar {

class CursorReportWatch {
 public:
  // Takes the next received byte; true when it ends a cursor report.
  bool Take(uint8_t byte);

 private:
  enum class State : uint8_t { Outside, AfterEsc, Row, Column };
  State state_ = State::Outside;
  bool digitSeen_ = false;
};

}  // namespace vyndar
