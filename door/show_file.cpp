// ShowFile: sends a text or ANSI screen file unchanged to the caller and
// the local console, in chunks of 256 bytes, between which the caller (Q,
// X or a blank) or any local key can stop it. The file goes out up to its
// end or up to its first Ctrl-Z, the end-of-text mark of DOS screen files,
// after which ANSI art carries a record of its own that is not shown.

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "door/door.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr std::size_t CHUNK = 256;
constexpr char CTRL_Z = '\x1a';

bool IsStopKey(int byte) {
  return byte == 'Q' || byte == 'q' || byte == 'X' || byte == 'x' || byte == ' ';
}

}  // namespace

void Door::ShowFile(std::string_view fileName, FilePause pause, FileStop stop) {
  const std::string name = StripBlanks(fileName);
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    NewLine(1);
    Display("File not found!", {.fg = 12, .bg = 0, .beep = true, .newLine = true, .centre = true});
    Pause(2);
    return;
  }
  const bool stoppable = stop == FileStop::OnStopKey;
  ScreenModel& screen = console_.Screen();
  screen.SetScrollRegion(1, 25);

  while (true) {
    if (HasCaller() && stoppable && IsStopKey(line_.ReadByte())) break;
    if (console_.ReadKey() && stoppable) break;
    std::string chunk(CHUNK, '\0');
    file.read(chunk.data(), CHUNK);
    chunk.resize(static_cast<std::size_t>(file.gcount()));
    const std::size_t endOfText = chunk.find(CTRL_Z);
    const bool last = endOfText != std::string::npos || file.peek() == EOF;
    chunk.resize(std::min(endOfText, chunk.size()));
    ToLocal(chunk);
    ToCaller(chunk);
    if (last) break;
  }
  screen.SetScrollRegion(1, 23);

  if (pause == FilePause::PressEnter) PressEnter();
  if (pause == FilePause::StopKey) WaitForStopKey();
}

bool Door::CallerSentStopKey() {
  while (line_.BytesWaiting() > 0) {
    if (IsStopKey(line_.ReadByte())) return true;
  }
  return false;
}

// The wait keeps the time limits as every input does: a caller who walks
// away, or whose time is up, is sent back instead of holding the node.
void Door::WaitForStopKey() {
  session.lastKeyTime = MonotonicSeconds();
  while (true) {
    CheckTime();
    if (console_.ReadKey()) return;
    CheckCarrier();
    if (HasCaller() && CallerSentStopKey()) return;
    WaitForKeyOrDue(0);
  }
}

}  // namespace vyndar
