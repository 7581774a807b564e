#include "platform/linux/hangup_signals.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/linux/saved_terminal_mode.h"

namespace vyndar {

namespace {

volatile sig_atomic_t hangupArrived = 0;
volatile sig_atomic_t watchers = 0;
volatile sig_atomic_t watchedParent = 0;

void OnHangup(int signalNumber) {
  hangupArrived = 1;
  if (watchers == 0) {
    RestoreAllTerminalModes();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);  // delivered, with its default action, when the handler returns
  }
}

void OnParentGone(int) {
  if (getppid() == watchedParent) return;  // only a thread of the parent has ended
  OnHangup(SIGHUP);
}

// A signal of its own, so that the host's SIGHUP always counts while the
// parent's end is checked first.
int ParentGoneSignal() { return SIGRTMIN; }

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll or write returns with EINTR
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void InstallHangupSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Whatever else asks the door to stop (a host's interrupt, quit, user or
  // alarm signal) ends the call as a hang-up does, drop file written back.
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) {
    Handle(signalNumber, OnHangup);
  }
  signal(SIGPIPE, SIG_IGN);
  // A write past the sysop's file-size limit then fails like a full disk
  // (and reaches the error trap) instead of killing the program mid-write.
  signal(SIGXFSZ, SIG_IGN);
  TreatParentDeathAsHangup();
}

void TreatParentDeathAsHangup() {
  watchedParent = getppid();
  Handle(ParentGoneSignal(), OnParentGone);
  prctl(PR_SET_PDEATHSIG, ParentGoneSignal());
  // The parent may have ended before the kernel was asked to tell.
  if (getppid() != watchedParent) raise(ParentGoneSignal());
}

bool HangupSignalled() { return hangupArrived != 0; }

void StartWatchingHangup() { watchers = watchers + 1; }

void StopWatchingHangup() { watchers = watchers - 1; }

}  // namespace vyndar
