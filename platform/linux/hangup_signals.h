#pragma once
// The signals that mean "the caller is gone": SIGHUP (the line or terminal
// hung up), SIGTERM (the BBS or the system ends the door), and SIGINT,
// SIGQUIT, SIGUSR1 and SIGALRM, which hosts and sysops send to stop a door
// too. Their handler
// only sets a flag, which the line reports as carrier loss, so the door
// ends the call in its orderly way. SIGPIPE is ignored: a write to a
// closed connection then fails with EPIPE, which is carrier loss too.
//
// The end of the parent process (the BBS that started the door) counts as
// a hang-up as well, so that no door is left behind when its host dies:
// the kernel signals it (PR_SET_PDEATHSIG). It also signals when only the
// thread of the host that started the door ends, so the handler looks
// whether the parent has really gone.
//
// While no line is watching the flag (a local session, or before the line
// is first opened), nobody would act on it: the signal then ends the
// program at once, after putting the terminals back.

namespace vyndar {

// Installs the handlers and the parent watch (once; later calls do
// nothing).
void InstallHangupSignals();
// True once one of those signals has arrived or the parent has ended.
bool HangupSignalled();
// A line that has opened looks at the flag until it is destroyed: it
// calls StartWatchingHangup once and StopWatchingHangup at the end.
void StartWatchingHangup();
void StopWatchingHangup();
// Watches the current parent process from now on (InstallHangupSignals
// does this; a forked child that is to end with its new parent calls it).
void TreatParentDeathAsHangup();

}  // namespace vyndar
