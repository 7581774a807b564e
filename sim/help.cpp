// The help pages: the nine instruction pages vynin101.dat to vynin109.dat,
// one after another, each until a key is pressed or three minutes pass.
// A missing page shows the door's "File not found!" notice and the help
// goes on with the next one.

#include "sim/simulator.h"

namespace vyndar {

namespace {

constexpr int HELP_PAGES = 9;
constexpr int PAGE_WAIT_SECONDS = 180;

}  // namespace

void Simulator::ShowHelp() {
  for (int page = 1; page <= HELP_PAGES; ++page) {
    door.ClearScreen(0);
    door.ShowFile("vynin10" + std::to_string(page) + ".dat", FilePause::None, FileStop::OnStopKey);
    FlushBothKeyboards();
    WaitForKey(PAGE_WAIT_SECONDS);
  }
  RedrawScreen();
}

}  // namespace vyndar
