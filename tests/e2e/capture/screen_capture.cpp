// screen_capture OUT_DIR: plays a caller's way into the game, the real
// programs on a pseudo-terminal, and writes the caller's screen as the
// independent terminal emulator shows it (the e2e tests' PtySession) at
// the intro, the title menu and the bridge: OUT_DIR/<name>.cells, one line
// per cell, row by row, each "fg<TAB>bg<TAB>glyph" with PC colour numbers
// and the glyph in UTF-8. scripts/screens/readme_pictures.py draws them.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/walk_to_bridge.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vyndar::e2e::PtySession;

constexpr int ROWS = 24;
constexpr int COLS = 80;

// Waits for the text, then until the program waits for a key.
bool Reach(PtySession& caller, const std::string& text) {
  if (!caller.WaitForText(text, 10s)) {
    std::cerr << "screen_capture: no \"" << text << "\" on the screen:\n"
              << caller.ScreenText() << "\n";
    return false;
  }
  if (!caller.WaitForKeyWait(10s)) {
    std::cerr << "screen_capture: no key wait at \"" << text << "\": " << caller.ReaderState()
              << "\n";
    return false;
  }
  return true;
}

void Save(const PtySession& caller, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int row = 1; row <= ROWS; ++row) {
    for (int col = 1; col <= COLS; ++col) {
      const vyndar::e2e::TerminalCell cell = caller.Cell(row, col);
      out << cell.fg << '\t' << cell.bg << '\t' << cell.glyph << '\n';
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_capture OUT_DIR\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  vyndar::testing::TempDir game;
  fs::copy(VYNDAR_GAME_DIR, game.Path(), fs::copy_options::recursive);
  // A remote caller with an hour left, on the host's standard I/O.
  vyndar::testing::WriteFileBytes(game.File("DOOR.CFG"),
                                  "DOOR.SYS\r\nNorthern Relay BBS\r\nMarla\r\nStone\r\n");
  std::string doorSys = vyndar::testing::ReadFileBytes(game.File("samples/doorsys/DOOR.SYS"));
  doorSys.replace(0, doorSys.find('\r'), "COM1:");
  vyndar::testing::WriteFileBytes(game.File("DOOR.SYS"), doorSys);

  PtySession caller({.path = game.File("vyndar10"),
                     .arguments = {"DOOR.CFG", "/FD"},
                     .workingDirectory = game.Path().string(),
                     .environment = {"VYNDAR_SEED=7"}});
  if (!Reach(caller, "Press SPACE to report to the bridge")) return 1;
  Save(caller, out / "intro.cells");
  caller.Send(" ");
  if (!Reach(caller, "Start simulator")) return 1;
  Save(caller, out / "title.cells");
  if (const std::string failure = vyndar::e2e::ToTheBridge(caller, "Endeavour\r");
      !failure.empty()) {
    std::cerr << "screen_capture: " << failure << "\n";
    return 1;
  }
  Save(caller, out / "bridge.cells");
  return 0;
}
