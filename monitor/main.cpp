// vyndar-monitor NODE: the sysop watches a node from any terminal.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "game/identity.h"
#include "monitor/monitor_session.h"

namespace {

constexpr const char* USAGE =
    "Usage: vyndar-monitor NODE\n"
    "       vyndar-monitor --help | --version\n"
    "\n"
    "Shows the local screen of the game on node NODE, status line included, and sends it\n"
    "your keys as the sysop's. Ctrl-] detaches; the game goes on. Run the one in the game\n"
    "directory, from any terminal, as the user the BBS runs doors as:\n"
    "\n"
    "  /home/bbs/doors/vyndar/vyndar-monitor 3\n"
    "\n"
    "The manual page vyndar-monitor(6) tells more.\n";

}  // namespace

int main(int argc, char** argv) {
  // Empty unless there is exactly one argument, so both option tests fail and a wrong count falls
  // through to the usage text.
  const std::string_view option = argc == 2 ? argv[1] : "";
  if (option == "-h" || option == "--help") {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (option == "--version") {
    std::printf("vyndar-monitor (%s) %s\n", vyndar::GAME_TITLE, vyndar::GAME_VERSION);
    return 0;
  }
  int node = 0;
  const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
  // The count is tested first, because `end` is null without exactly one argument. "-1" parses as
  // a number and is turned away by the last test.
  if (argc != 2 || std::from_chars(argv[1], end, node).ptr != end || node < 0) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  // The exit code is 0 after a farewell or a detach, 1 when the node cannot be reached or is lost,
  // 2 without a terminal.
  return vyndar::WatchNode(node);
}
