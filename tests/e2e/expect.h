#pragma once
// Small helpers the end-to-end tests share: waiting for a text on the
// caller's screen and for the program's wait for the next key, and the
// lines of a file's bytes.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace vyndar::e2e {

inline constexpr auto EXPECT_DEADLINE = std::chrono::seconds(10);

// Waits for the program to wait for the next key (the test fails with what
// the program does and the screen when it does not).
inline void ExpectKeyWait(PtySession& session) {
  ASSERT_TRUE(session.WaitForKeyWait(EXPECT_DEADLINE))
      << "waiting for a key wait: " << session.ReaderState() << "\n"
      << session.ScreenText();
}

// Waits for the text to appear on the screen (the test fails with the
// screen when it does not), then for the program to wait for the next key.
inline void Expect(PtySession& session, const std::string& text) {
  ASSERT_TRUE(session.WaitForText(text, EXPECT_DEADLINE)) << "waiting for " << text << "\n"
                                                          << session.ScreenText();
  ExpectKeyWait(session);
}

// Sends the keys and waits until the program has taken them and waits for
// the next key.
inline void SendAndSettle(PtySession& session, std::string_view keys) {
  session.Send(keys);
  ExpectKeyWait(session);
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
