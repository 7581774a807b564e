#pragma once
// Helpers for the tests of the simulator's commands: the caller's own
// screen, rebuilt from the bytes the caller received, and a fresh working
// directory for routines that read or write files in the current one.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/screen_model.h"
#include "tests/support/temp_dir.h"

namespace vyndar::testing {

// What the caller's terminal shows after these bytes.
inline ScreenModel CallerScreen(std::string_view received) {
  ScreenModel screen;
  screen.Feed(received);
  return screen;
}

// `length` characters of one row of a screen from `col`.
inline std::string ScreenText(const ScreenModel& screen, int row, int col, int length) {
  return screen.RowText(row).substr(col - 1, length);
}

// Makes a fresh temporary directory the current one for its lifetime.
class InFreshDirectory {
 public:
  InFreshDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory_.Path());
  }
  ~InFreshDirectory() { std::filesystem::current_path(previous_); }
  InFreshDirectory(const InFreshDirectory&) = delete;
  InFreshDirectory& operator=(const InFreshDirectory&) = delete;

  std::string File(const std::string& name) const { return directory_.File(name); }

 private:
  TempDir directory_;
  std::filesystem::path previous_;
};

}  // namespace vyndar::testing
