#pragma once
// The write-back of the text drop files. Each writer starts from the lines
// kept at start, so every line it does not fill itself goes back as the
// BBS wrote it, and fills its own lines from the session.

#include <string>
#include <vector>

#include "door/door_session.h"

namespace vyndar {

std::vector<std::string> CallInfoLines(const DoorSession& session);
std::vector<std::string> DoorSysLines(const DoorSession& session);
std::vector<std::string> DorinfoLines(const DoorSession& session);
std::vector<std::string> SfDoorsLines(const DoorSession& session);
std::vector<std::string> UserInfoLines(const DoorSession& session);
std::vector<std::string> TriBbsLines(const DoorSession& session);

// The kept lines 1 to `count` (empty where the file was shorter).
std::vector<std::string> KeptLines(const DropFileValues& kept, int count);
// Sets line `number` (from 1); a line past the end is left out, as the
// file did not have it.
void SetLine(std::vector<std::string>& lines, int number, std::string text);
// "Y" or "N".
std::string YesNo(bool yes);

// The file's bytes: each line followed by the line end it had when read;
// lines the file did not have get the end of its last line (CR LF when it
// had none).
std::string JoinWithLineEnds(const std::vector<std::string>& lines, const DropFileValues& kept);

}  // namespace vyndar
