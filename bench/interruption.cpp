/*
 * The signal handler only sets a flag; the exception is thrown later from ordinary code, where
 * destructors can run.
 */
#include "bench/interruption.h"

#include <signal.h>

#include <initializer_list>

namespace vyndar::bench {
namespace {

volatile sig_atomic_t interrupted = 0;

void NoteInterruption(int) { interrupted = 1; }

}  // namespace

void CatchInterruption() {
  struct sigaction action {};
  // Without SA_RESTART, a signal can break off a blocking call.
  action.sa_handler = NoteInterruption;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

void ThrowIfInterrupted() {
  if (interrupted) throw Interrupted{};
}

}  // namespace vyndar::bench
