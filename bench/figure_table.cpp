/*
 * Formats measured values and prints them as Markdown table rows, in the order given.
 */
#include "bench/figure_table.h"

#include <cstdarg>
#include <cstdio>

namespace vyndar::bench {

Verdict MetWhen(bool met) { return met ? Verdict::Met : Verdict::Missed; }

std::string Format(const char* format, ...) {
  // Bounds the result: vsnprintf cuts longer text to 511 characters and the closing null.
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

void PrintTable(const std::vector<Figure>& figures, std::ostream& out) {
  out << "| figure | measured | target | met | note |\n|---|---|---|---|---|\n";
  for (const Figure& figure : figures) {
    // Reported has no target to meet or miss, so its column shows a dash.
    const char* verdict = figure.verdict == Verdict::Met      ? "yes"
                          : figure.verdict == Verdict::Missed ? "**no**"
                                                              : "-";
    out << "| " << figure.name << " | " << figure.measured << " | " << figure.target << " | "
        << verdict << " | " << figure.note << " |\n";
  }
}

}  // namespace vyndar::bench
