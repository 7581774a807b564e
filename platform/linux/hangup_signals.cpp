#include "platform/linux/hangup_signals.h"

#include <signal.h>

#include "platform/linux/saved_terminal_mode.h"

namespace vyndar {

namespace {

volatile sig_atomic_t hangupArrived = 0;
volatile sig_atomic_t watchers = 0;

void OnHangup(int signalNumber) {
  hangupArrived = 1;
  if (watchers == 0) {
    RestoreAllTerminalModes();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);  // delivered, with its default action, when the handler returns
  }
}

}  // namespace

void InstallHangupSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll or write returns with EINTR
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

bool HangupSignalled() { return hangupArrived != 0; }

void StartWatchingHangup() { watchers = watchers + 1; }

void StopWatchingHangup() { watchers = watchers - 1; }

}  // namespace vyndar
