#pragma once
// The signals that mean "the caller is gone": SIGHUP (the line or terminal
// hung up) and SIGTERM (the BBS or the system ends the door). Their handler
// only sets a flag, which the line reports as carrier loss, so the door
// ends the call in its orderly way. SIGPIPE is ignored: a write to a
// closed connection then fails with EPIPE, which is carrier loss too.
//
// While no line is watching the flag (a local session, or before the line
// is first opened), nobody would act on it: the signal then ends the
// program at once, after putting the terminals back.

namespace vyndar {

// Installs the handlers (once; later calls do nothing).
void InstallHangupSignals();
// True once SIGHUP or SIGTERM has arrived.
bool HangupSignalled();
// A line that has opened looks at the flag until it is destroyed: it
// calls StartWatchingHangup once and StopWatchingHangup at the end.
void StartWatchingHangup();
void StopWatchingHangup();

}  // namespace vyndar
