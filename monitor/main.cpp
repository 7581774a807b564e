// vyndar-monitor NODE: the sysop watches a node from any terminal.

#include <charconv>
#include <cstdio>
#include <cstring>

#include "monitor/monitor_session.h"

int main(int argc, char** argv) {
  int node = 0;
  const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
  if (argc != 2 || std::from_chars(argv[1], end, node).ptr != end || node < 0) {
    std::fputs(
        "usage: vyndar-monitor NODE\n"
        "Shows the local screen of the game on node NODE, status line included, and sends it\n"
        "your keys as the sysop's. Ctrl-] detaches; the game goes on.\n",
        stderr);
    return 2;
  }
  return vyndar::WatchNode(node);
}
