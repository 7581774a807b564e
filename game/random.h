#pragma once
// The program's one source of chance. Roll(n) gives a whole number from 1
// to n, Fraction() a real number in [0, 1), both uniform. The seed comes
// from the time of day; the environment variable VYNDAR_SEED fixes it, for
// tests and for replaying a sector. Tests can also script the next rolls
// and fractions exactly.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/clock.h"
#include "platform/system.h"

namespace vyndar {

// VYNDAR_SEED when it holds a whole number, else the time of day.
uint32_t SeedFromEnvironment(System& system, Clock& clock);

class Random {
 public:
  explicit Random(uint32_t seed = 0) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }

  int Roll(int n);
  double Fraction();

  // The next calls of Roll return these values in order, before the
  // generator is asked again. A scripted value outside 1..n of its call is
  // a fault of the test and throws std::logic_error.
  void ScriptRolls(const std::vector<int>& rolls) {
    scriptedRolls_.insert(scriptedRolls_.end(), rolls.begin(), rolls.end());
  }
  void ScriptFractions(const std::vector<double>& fractions) {
    scriptedFractions_.insert(scriptedFractions_.end(), fractions.begin(), fractions.end());
  }
  bool ScriptUsedUp() const { return scriptedRolls_.empty() && scriptedFractions_.empty(); }

 private:
  double GeneratorFraction();

  std::mt19937 generator_;
  std::deque<int> scriptedRolls_;
  std::deque<double> scriptedFractions_;
};

}  // namespace vyndar
