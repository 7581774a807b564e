// The drop-file write-back of DoorExit: each kind returns its file to the
// BBS with the caller's new time and everything else as it was. Text files
// are replaced whole and atomically, so the BBS never reads half a file.

#include "door/door.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/writers.h"
#include "platform/atomic_file.h"
#include "platform/find_file_any_case.h"

namespace vyndar {

namespace {

// The cases match the kinds that WriteBackDropFile carries on to ReplaceFileAtomically. A kind
// added there needs its case here too, or location 0 is passed for it.
int LocationOfKind(int16_t kind) {
  switch (kind) {
    case KIND_DOOR_SYS: return LOCATION_DOOR_SYS;
    case KIND_CALLINFO: return LOCATION_CALLINFO;
    case KIND_DORINFO: return LOCATION_DORINFO;
    case KIND_SFDOORS: return LOCATION_SFDOORS;
    case KIND_USERINFO: return LOCATION_USERINFO;
    case KIND_TRIBBS: return LOCATION_TRIBBS;
    default: return 0;
  }
}

}  // namespace

// The session is written as it stands, so minutesLeft must be current before the call;
// WriteBackAfterFailure runs UpdateTimeLeft first for that reason.
void Door::WriteBackDropFile() {
  std::vector<std::string> lines;
  switch (session.dropFileKind) {
    case KIND_PCBOARD_SYS:
    case KIND_USERS_SYS: WritePcboardFiles(); return;
    case KIND_DOOR_SYS: lines = DoorSysLines(session); break;
    case KIND_CALLINFO: lines = CallInfoLines(session); break;
    case KIND_DORINFO: lines = DorinfoLines(session); break;
    case KIND_SFDOORS: lines = SfDoorsLines(session); break;
    case KIND_USERINFO: lines = UserInfoLines(session); break;
    case KIND_TRIBBS: lines = TriBbsLines(session); break;
    // These kinds leave without replacing a file and without the error screen that an unknown kind
    // gets.
    case 5:
    case KIND_GTUSER:
    case KIND_DOOR32: return;
    default:
      console_.Beep();
      console_.Screen().Clear();
      BigText("ERROR!", "#", 8, 20, MakeAttribute(15, 4, true));
      console_.Screen().Put(20, 20, "Error writing System File!!", MakeAttribute(7, 0));
      console_.Present();
      Pause(4);
      return;
  }
  // The name found on disk wins, so that where case matters a path differing only in case does not
  // leave a second file beside the BBS's own.
  const std::string path = FindFileAnyCase(session.dropFilePath).value_or(session.dropFilePath);
  const ReplacementNote note = ReplaceFileAtomically(path, JoinWithLineEnds(lines, session.kept),
                                                     LocationOfKind(session.dropFileKind));
  if (note) NoteInErrorLog(*note);
}

std::vector<std::string> KeptLines(const DropFileValues& kept, int count) {
  std::vector<std::string> lines;
  for (int number = 1; number <= count; ++number) lines.push_back(kept.Line(number));
  return lines;
}

void SetLine(std::vector<std::string>& lines, int number, std::string text) {
  const auto index = static_cast<std::size_t>(number) - 1;
  if (index < lines.size()) lines[index] = std::move(text);
}

std::string YesNo(bool yes) { return yes ? "Y" : "N"; }

std::string JoinWithLineEnds(const std::vector<std::string>& lines, const DropFileValues& kept) {
  std::string lastEnd = "\r\n";
  for (const std::string& end : kept.lineEnds) {
    if (!end.empty()) lastEnd = end;
  }
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool hadEnd = i < kept.lineEnds.size() && !kept.lineEnds[i].empty();
    bytes += lines[i];
    bytes += hadEnd ? kept.lineEnds[i] : lastEnd;
  }
  return bytes;
}

}  // namespace vyndar
