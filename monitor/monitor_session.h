#pragma once
// vyndar-monitor's work: attaches the sysop's terminal to a node's
// console through the node's monitor socket, shows the node's local
// screen (status rows 24 and 25 included) and sends the sysop's keys,
// until the sysop detaches with DETACH_KEY or the session ends. When the
// node changes program (vyndar10 and vyndar2 take turns) it attaches
// again by itself.
//
// The node's socket is looked for in the game directory alone (the one
// that holds this program), which no other user may write, and the
// monitor talks to it only when the process serving it runs under the
// monitor's own user: a socket another user put in its way is refused.

namespace vyndar {

// Ctrl-]: detaches and leaves the game running.
constexpr char DETACH_KEY = 0x1d;

// Watches the node from the terminal on standard input/output; returns
// the exit code (0 after detaching or the session's end). Says on the
// terminal what went wrong, if anything did.
int WatchNode(int nodeNumber);

}  // namespace vyndar
