/*
 * Draws rolls and fractions from one seeded generator, unless a test has queued values, which go
 * first. Rolls and fractions have separate queues, and a queued value leaves the generator where
 * it was. The same seed and the same calls therefore give the same results.
 */
#include "game/random.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace vyndar {

uint32_t SeedFromEnvironment(System& system, Clock& clock) {
  const std::string text = system.Environment("VYNDAR_SEED");
  uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // "42" is taken as the seed; "42x", "-1" and "4294967296" fall back to the clock.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return seed;
  return static_cast<uint32_t>(clock.MillisecondsNow());
}

double Random::Fraction() {
  if (!scriptedFractions_.empty()) {
    const double fraction = scriptedFractions_.front();
    scriptedFractions_.pop_front();
    if (fraction < 0.0 || fraction >= 1.0) {
      throw std::logic_error("scripted fraction outside [0, 1)");
    }
    return fraction;
  }
  return GeneratorFraction();
}

int Random::Roll(int n) {
  if (!scriptedRolls_.empty()) {
    const int roll = scriptedRolls_.front();
    scriptedRolls_.pop_front();
    if (roll < 1 || roll > n) {
      throw std::logic_error("scripted roll " + std::to_string(roll) + " outside 1.." +
                             std::to_string(n));
    }
    return roll;
  }
  // No number is drawn when there is no choice, so such a roll does not shift later ones.
  if (n <= 1) return 1;
  // A fraction of 0.5 with n = 6 gives 3 + 1 = 4. The fraction stays below 1, so the result never
  // passes n.
  return static_cast<int>(GeneratorFraction() * n) + 1;
}

// 32 random bits make the whole fraction, the same on every platform (the
// standard distributions may differ between libraries).
double Random::GeneratorFraction() { return static_cast<double>(generator_()) / 4294967296.0; }

}  // namespace vyndar
