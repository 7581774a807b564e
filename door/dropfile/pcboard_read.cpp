// The PCBoard drop files: PCBOARD.SYS (kind 1) and USERS.SYS (kind 2), with
// PCBOARD.DAT, the BBS's configuration, and the caller's record of the
// BBS's user file. Hosts that are not PCBoard write PCBOARD.SYS alone; the
// session then runs from PCBOARD.SYS and the user-file fields stay empty.

#include "door/door.h"
#include "door/dropfile/pcboard_layout.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/record_file.h"
#include "door/dropfile/text.h"
#include "platform/find_file_any_case.h"
#include "platform/fixed_width.h"
#include "platform/outcome.h"
#include "platform/text.h"

namespace vyndar {

namespace {

int16_t SwitchOf(const std::string& record, std::size_t offset) {
  return FieldBytes(record, offset, 2) == "-1" ? -1 : 0;
}

// YYMMDD becomes MM-DD-YY.
std::string DateOfYymmdd(const std::string& date) {
  return FieldBytes(date, 2, 2) + "-" + FieldBytes(date, 4, 2) + "-" + FieldBytes(date, 0, 2);
}

void TakePcboardSys(DoorSession& session, const std::string& record, int16_t kind) {
  session.lockedBaudText = FieldText(record, 13, 5);
  session.baudText = UpperCase(FieldText(record, 18, 5));
  session.localDisplay = SwitchOf(record, 0);
  session.printerOn = SwitchOf(record, 2);
  session.pageBell = SwitchOf(record, 4);
  session.callerAlarm = SwitchOf(record, 6);
  session.pcbExitFlag = FieldText(record, 8, 1);
  session.errorCorrecting = FieldBytes(record, 9, 2) == "-1" ? 1 : 0;
  const bool graphics = FieldBytes(record, 11, 1) == "Y";
  session.graphicsText = graphics ? "Y" : "N";
  session.colourMode = graphics ? -1 : 0;
  session.userRecord = FieldInt16(record, 23);
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.firstName = FieldText(record, 25, 15);
  session.logonMinute = FieldInt16(record, 52);
  session.logonTime = FieldText(record, 56, 5);
  session.downloadLimit = int32_t{FieldInt16(record, 63)} * 1024;
  session.minutesAllowed = FieldInt16(record, 109);
  session.nodeNumber = FieldByte(record, 111);
  session.comPort = RoundToInt16(LeadingValue(FieldBytes(record, 125, 1)));
  if (kind == KIND_PCBOARD_SYS) {
    session.password = FieldText(record, 40, 12);
    session.minutesUsed = FieldInt16(record, 54);
    session.callerName = FieldText(record, 84, 25);
  }
}

void TakeUserFileRecord(DoorSession& session, const std::string& record, int16_t kind) {
  session.lastCallDate = DateOfYymmdd(FieldBytes(record, 87, 6));
  if (kind != KIND_PCBOARD_SYS) return;
  session.location = FieldText(record, 25, 24);
  session.dataPhone = FieldText(record, 61, 13);
  session.homePhone = FieldText(record, 74, 13);
  session.securityLevel = FieldByte(record, 107);
  session.timesOn = FieldInt16(record, 108);
  session.pageLength = FieldByte(record, 110);
  session.uploadCount = FieldInt16(record, 111);
  session.downloadCount = FieldInt16(record, 113);
}

void TakeUsersSys(DoorSession& session, const std::string& record) {
  session.usersSysVersion = FieldInt16(record, 0);
  session.callerName = FieldText(record, 40, 26);
  session.location = FieldText(record, 66, 25);
  session.password = FieldText(record, 91, 13);
  session.dataPhone = FieldText(record, 104, 14);
  session.homePhone = FieldText(record, 118, 14);
  session.securityLevel = FieldInt16(record, 145);
  session.timesOn = FieldInt16(record, 147);
  session.pageLength = FieldByte(record, 149);
  session.uploadCount = FieldInt16(record, 150);
  session.downloadCount = FieldInt16(record, 152);
  const bool hasAlias = record.size() > 258 && record[258] != '0';
  session.aliasName = hasAlias ? FieldText(record, 259, 26) : "";
}

}  // namespace

void Door::ReadPcboardSys() {
  session.dropFileKind = KIND_PCBOARD_SYS;
  const std::string path = FindDropFileOrRefuse(session.dropFilePath, LOCATION_PCBOARD_SYS);
  ReadPcboardSysRecord(path);
  const std::string stripped = StripBlanks(session.dropFilePath);
  ReadPcboardDat(stripped.substr(0, stripped.size() - 3) + "DAT");
  ReadUserFileRecord();
}

void Door::ReadUsersSys() {
  session.dropFileKind = KIND_USERS_SYS;
  const std::string path = FindDropFileOrRefuse(session.dropFilePath, LOCATION_USERS_SYS);
  const std::string directory =
      session.dropFilePath.substr(0, session.dropFilePath.size() - 9);
  const auto pcboardSys = FindFileAnyCase(directory + "PCBOARD.SYS");
  if (!pcboardSys) RefuseShortPcboardSys();
  ReadPcboardSysRecord(*pcboardSys);
  ReadPcboardDat(directory + "PCBOARD.DAT");
  ReadUserFileRecord();

  std::string& record = session.kept.usersSysRecord;
  record = ReadFileRecord(path, 0, USERS_SYS_SHORT_LENGTH, LOCATION_USERS_SYS);
  if (FieldInt16(record, 0) >= USERS_SYS_LONG_VERSION) {
    record = ReadFileRecord(path, 0, USERS_SYS_LONG_LENGTH, LOCATION_USERS_SYS);
  }
  TakeUsersSys(session, record);
}

void Door::ReadPcboardSysRecord(const std::string& path) {
  std::string& record = session.kept.pcboardSysRecord;
  record = ReadFileRecord(path, 0, PCBOARD_SYS_LENGTH, LOCATION_PCBOARD_SYS);
  if (record.size() < PCBOARD_SYS_LENGTH) RefuseShortPcboardSys();
  TakePcboardSys(session, record, session.dropFileKind);
  // PCBoard leaves the connect rate empty when there is no session to run.
  if (session.baudText.empty()) throw SessionEnded{0};
}

void Door::ReadPcboardDat(const std::string& defaultPath) {
  const std::string configured = system_.Environment("PCBDAT");
  const auto path = FindFileAnyCase(configured.empty() ? defaultPath : configured);
  if (!path) return;
  DropFileValues lines;
  ReadDropFileLines(*path, PCBOARD_DAT_LINES, LOCATION_PCBOARD_DAT, lines);
  if (lines.lines.size() < PCBOARD_DAT_LINES) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, LOCATION_PCBOARD_DAT, "PCBOARD.DAT ends early");
  }
  session.usersFilePath = lines.Stripped(29);
  session.callerLogPath = lines.Stripped(30);
}

void Door::ReadUserFileRecord() {
  session.kept.userFileRecord.clear();
  const auto path = FindFileAnyCase(session.usersFilePath);
  if (!path) return;
  if (session.userRecord < 1) {
    throw RuntimeFailure(ERR_BAD_RECORD_NUMBER, LOCATION_USER_FILE, "bad user record number");
  }
  std::string record = ReadFileRecord(*path, UserRecordOffset(session.userRecord),
                                      USER_RECORD_LENGTH, LOCATION_USER_FILE);
  if (record.size() < USER_RECORD_LENGTH) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, LOCATION_USER_FILE, "no such user record");
  }
  TakeUserFileRecord(session, record, session.dropFileKind);
  session.kept.userFileRecord = std::move(record);
}

void Door::RefuseShortPcboardSys() {
  NoteStartUpFailure("no whole PCBOARD.SYS (128 bytes) for the drop file " + session.dropFilePath);
  console_.Beep();
  console_.Write("Error reading PCBOARD.SYS");
  console_.Present();
  Pause(4, true);
  throw SessionEnded{0};
}

}  // namespace vyndar
