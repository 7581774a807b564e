#pragma once
// vyndar-monitor's work: attaches the sysop's terminal to a node's
// console through the node's monitor socket, shows the node's local
// screen (status rows 24 and 25 included) and sends the sysop's keys,
// until the sysop detaches with DETACH_KEY or the session ends. When the
// node changes program (vyndar10 and vyndar2 take turns) it attaches
// again by itself.

namespace vyndar {

// Ctrl-]: detaches and leaves the game running.
constexpr char DETACH_KEY = 0x1d;

// Watches the node from the terminal on standard input/output; returns
// the exit code (0 after detaching or the session's end). Says on the
// terminal what went wrong, if anything did.
int WatchNode(int nodeNumber);

}  // namespace vyndar
