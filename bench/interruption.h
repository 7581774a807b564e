#pragma once
// Ctrl-C (SIGINT) or SIGTERM ends the benchmark at its next wait, the
// ordinary way out: every node is hung up and every game directory removed.

namespace vyndar::bench {

// Thrown at the next wait after the signal; no std::exception, so that no
// measurement takes it for a failure of its own.
struct Interrupted {};

void CatchInterruption();
void ThrowIfInterrupted();

}  // namespace vyndar::bench
