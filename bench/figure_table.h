#pragma once
// The benchmark's one table: each figure with what was measured, its
// target, whether the target is met, and a note (the cost the game's own
// behaviour forces, or how the figure was taken).

#include <ostream>
#include <string>
#include <vector>

namespace vyndar::bench {

enum class Verdict { Met, Missed, Reported };  // Reported: a figure without a target

struct Figure {
  std::string name;
  std::string measured;
  std::string target;
  Verdict verdict = Verdict::Reported;
  std::string note{};
};

Verdict MetWhen(bool met);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The figures as a Markdown table.
void PrintTable(const std::vector<Figure>& figures, std::ostream& out);

}  // namespace vyndar::bench
