#pragma once
// Small helpers the end-to-end tests share: waiting for a text on the
// caller's screen, and the lines of a file's bytes.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {

// Waits for the text to appear on the screen (the test fails with the
// screen when it does not), then for the program to fall quiet: it waits
// for the next key.
inline void Expect(PtySession& session, const std::string& text,
                   std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) {
  constexpr auto deadline = std::chrono::seconds(10);
  ASSERT_TRUE(session.WaitForText(text, deadline)) << "waiting for " << text << "\n"
                                                   << session.ScreenText();
  session.WaitForQuiet(quiet, deadline);
}

// The lines of a text, without their CR LF or LF.
inline std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace vyndar::e2e
