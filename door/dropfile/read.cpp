// GetSys: chooses the drop-file kind by the end of the configured path,
// finds the file and hands it to the reader of its kind. Every text taken
// from the file is made printable before anything shows or stores it: a
// caller's name with escape codes in it would otherwise reach the score
// files and every caller who looks at them.

#include <initializer_list>
#include <limits>
#include <utility>

#include "door/door.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/text.h"
#include "door/printable_text.h"
#include "platform/find_file_any_case.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

struct TextFormat {
  int16_t kind;
  int maxLines;
  int location;
  void (*take)(DoorSession&, const LocalTime&);
};

// Every line of a DOOR.SYS is kept, past the 52 of the format too, so that
// the write-back returns all the host wrote.
constexpr TextFormat DOOR_SYS{KIND_DOOR_SYS, std::numeric_limits<int>::max(), LOCATION_DOOR_SYS,
                              TakeDoorSys};
constexpr TextFormat CALLINFO{KIND_CALLINFO, 36, LOCATION_CALLINFO, TakeCallInfo};
constexpr TextFormat DORINFO{KIND_DORINFO, 13, LOCATION_DORINFO, TakeDorinfo};
constexpr TextFormat SFDOORS{KIND_SFDOORS, 33, LOCATION_SFDOORS, TakeSfDoors};
constexpr TextFormat USERINFO{KIND_USERINFO, 19, LOCATION_USERINFO, TakeUserInfo};
constexpr TextFormat TRIBBS{KIND_TRIBBS, 18, LOCATION_TRIBBS, TakeTriBbs};
constexpr TextFormat GTUSER{KIND_GTUSER, 1, LOCATION_GTUSER, TakeGtUser};
constexpr TextFormat DOOR32{KIND_DOOR32, DOOR32_LINES, LOCATION_DOOR32, TakeDoor32};

std::string_view LastCharacters(std::string_view text, std::size_t count) {
  return text.substr(text.size() > count ? text.size() - count : 0);
}

// The password is left as it is: it is only ever written back, and the
// host must get it as it was.
void MakeTextsPrintable(DoorSession& session) {
  for (std::string* text :
       {&session.callerName, &session.firstName, &session.lastName, &session.aliasName,
        &session.location, &session.homePhone, &session.dataPhone, &session.lastCallDate,
        &session.logonTime, &session.baudText, &session.lockedBaudText, &session.comPortText,
        &session.graphicsText, &session.sysopName, &session.sysopFirstName,
        &session.sysopLastName}) {
    *text = PrintableText(std::move(*text));
  }
}

}  // namespace

void Door::GetSys() {
  const std::string name = UpperCase(session.dropFilePath);
  const auto readText = [this](const TextFormat& format, const std::string& path) {
    session.dropFileKind = format.kind;
    const std::string found = FindDropFileOrRefuse(path, format.location);
    ReadDropFileLines(found, format.maxLines, format.location, session.kept);
    format.take(session, clock_.Now());
  };

  if (EndsWith(name, "PCBOARD.SYS")) {
    ReadPcboardSys();
  } else if (EndsWith(name, "USERS.SYS")) {
    ReadUsersSys();
  } else if (EndsWith(name, "DOOR.SYS")) {
    readText(DOOR_SYS, session.dropFilePath);
  } else if (EndsWith(name, "CALLINFO.BBS")) {
    readText(CALLINFO, session.dropFilePath);
  } else if (LastCharacters(name, 12).find("DORINFO") != std::string_view::npos) {
    readText(DORINFO, session.dropFilePath);
  } else if (EndsWith(name, "SFDOORS.DAT")) {
    readText(SFDOORS, session.dropFilePath);
  } else if (EndsWith(name, "USERINFO.DAT")) {
    // USERINFO.DAT completes the DOOR.SYS beside it.
    const std::string& path = session.dropFilePath;
    readText(DOOR_SYS, path.substr(0, path.size() - 12) + "DOOR.SYS");
    readText(USERINFO, path);
  } else if (EndsWith(name, "TRIBBS.SYS")) {
    readText(TRIBBS, session.dropFilePath);
  } else if (EndsWith(name, "GTUSER.BBS")) {
    readText(GTUSER, session.dropFilePath);
  } else if (EndsWith(name, "DOOR32.SYS")) {
    readText(DOOR32, session.dropFilePath);
  } else {
    RefuseUnknownDropFile();
  }
  MakeTextsPrintable(session);
}

std::string Door::FindDropFileOrRefuse(const std::string& path, int location) {
  if (auto found = FindFileAnyCase(path)) return *found;
  NoteStartUpFailure("the drop file " + path + " that line 1 of the configuration file " +
                     session.configPath + " names is not there");
  console_.Screen().Clear();
  console_.Beep();
  console_.Screen().Put(19, 20, "Error reading System File!!", MakeAttribute(12, 0));
  console_.Present();
  Pause(4, PauseKeys::LocalKeyEnds);
  ErrorTrap(ERR_FILE_NOT_FOUND, location);
}

void Door::RefuseUnknownDropFile() {
  NoteStartUpFailure("line 1 of the configuration file " + session.configPath + " names \"" +
                     session.dropFilePath +
                     "\", which ends in none of the drop-file names the door knows (DOOR.SYS, "
                     "DOOR32.SYS, DORINFOx.DEF, ...: see --help)");
  console_.Beep();
  console_.Write(
      "\r\n"
      "Configuration error!  You must specify the path to one of the following:\r\n"
      "USERS.SYS, PCBOARD.SYS, DOOR.SYS, CALLINFO.BBS, USERINFO.DAT,\r\n"
      "DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, TRIBBS.SYS or DOOR32.SYS\r\n");
  console_.Present();
  Pause(3);
  throw SessionEnded{0};
}

}  // namespace vyndar
