// The write-back of PCBoard sessions: the caller's record in the user file,
// the PCBOARD.SYS record, USERS.SYS (kind 2) and, after a hang-up, the
// node's caller log. The records of the user file and the caller log are
// written in place, since other nodes share those files; PCBOARD.SYS and
// USERS.SYS, the node's own, are replaced whole as every drop file is.

#include <algorithm>

#include "door/door.h"
#include "door/dropfile/pcboard_layout.h"
#include "door/dropfile/readers.h"
#include "door/dropfile/record_file.h"
#include "door/dropfile/text.h"
#include "platform/find_file_any_case.h"
#include "platform/fixed_width.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// A value for a one-byte field: above 255 it is stored as 255, below 0 as 0.
uint8_t ByteOf(int32_t value) { return static_cast<uint8_t>(std::clamp<int32_t>(value, 0, 255)); }

// MM-DD-YY becomes YYMMDD.
std::string YymmddOfDate(const std::string& date) {
  return FieldBytes(date, 6, 2) + FieldBytes(date, 0, 2) + FieldBytes(date, 3, 2);
}

// The switches of offsets 0 to 7 as "-1" or " 0".
void PutSwitches(std::string& record, const DoorSession& session) {
  PutText(record, 0, 2, WithSignPosition(session.localDisplay));
  PutText(record, 2, 2, WithSignPosition(session.printerOn));
  PutText(record, 4, 2, WithSignPosition(session.pageBell));
  PutText(record, 6, 2, WithSignPosition(session.callerAlarm));
  PutText(record, 8, 1, session.pcbExitFlag);
}

void PutUserFileFields(std::string& record, const DoorSession& session) {
  PutText(record, 25, 24, session.location);
  PutText(record, 61, 13, session.dataPhone);
  PutText(record, 74, 13, session.homePhone);
  PutText(record, 87, 6, YymmddOfDate(session.lastCallDate));
  if (session.dropFileKind == KIND_USERS_SYS) {
    const std::string& usersSys = session.kept.usersSysRecord;
    PutText(record, 98, 1, FieldByte(usersSys, 140) == 1 ? "Y" : "N");
    PutText(record, 99, 1, FieldBytes(usersSys, 141, 1));
    PutText(record, 123, 30, FieldText(usersSys, 158, 31).substr(0, 30));
  }
  PutByte(record, 107, ByteOf(session.securityLevel));
  PutInt16(record, 108, session.timesOn);
  PutByte(record, 110, ByteOf(session.pageLength));
  PutInt16(record, 111, SaturateToInt16(session.uploadCount));
  PutInt16(record, 113, SaturateToInt16(session.downloadCount));
}

void PutPcboardSysFields(std::string& record, const DoorSession& session) {
  PutSwitches(record, session);
  PutText(record, 11, 1, session.graphicsText.substr(0, 1));
  PutInt16(record, 54, session.minutesUsed);
  PutInt16(record, 63, SaturateToInt16(session.downloadLimit / 1024));
  if (session.dropFileKind == KIND_PCBOARD_SYS) {
    PutText(record, 80, 4, StripBlanks(FieldBytes(record, 80, 4)));
  }
  PutInt16(record, 109, session.minutesLeft);
}

void PutUsersSysFields(std::string& record, const DoorSession& session, const LocalTime& now) {
  const int16_t timeUsed = FieldInt16(record, 220);
  PutByte(record, 39, 1);
  if (session.hangUp == 1) {
    PutUint16(record, 132, static_cast<uint16_t>(DayNumber(now.year, now.month, now.day)));
  }
  PutText(record, 134, 6, TextHhMm(now));
  PutInt16(record, 145, SaturateToInt16(session.securityLevel));
  PutByte(record, 149, ByteOf(session.pageLength));
  PutInt16(record, 150, SaturateToInt16(session.uploadCount));
  PutInt16(record, 152, SaturateToInt16(session.downloadCount));
  PutInt16(record, 220, SaturateToInt16(session.timeAdjust + timeUsed +
                                (session.hangUp == 1 ? session.minutesUsed : 0)));
  const std::string& userFile = session.kept.userFileRecord;
  if (!userFile.empty()) {
    const std::string date = FieldBytes(userFile, 185, 6);
    const int year = YearOfTwoDigits(RoundToInt16(LeadingValue(date.substr(0, 2))));
    const int month = RoundToInt16(LeadingValue(FieldBytes(date, 2, 2)));
    const int day = RoundToInt16(LeadingValue(FieldBytes(date, 4, 2)));
    PutUint16(record, 222, static_cast<uint16_t>(DayNumber(year, month, day)));
  }
  if (record.size() >= USERS_SYS_LONG_LENGTH) PutText(record, 259, 26, session.aliasName);
}

// A caller-log record: the text cut or padded to 62 characters, CR LF.
std::string CallerLogRecord(const std::string& text) {
  std::string record = text.substr(0, 62);
  record.resize(62, ' ');
  return record + "\r\n";
}

}  // namespace

void Door::WritePcboardFiles() {
  const LocalTime now = clock_.Now();
  const std::string& dropFile = session.dropFilePath;

  if (!session.kept.userFileRecord.empty()) {
    std::string record = session.kept.userFileRecord;
    PutUserFileFields(record, session);
    const std::string path = FindFileAnyCase(session.usersFilePath).value_or(session.usersFilePath);
    WriteFileRecord(path, UserRecordOffset(session.userRecord), record, LOCATION_USER_FILE);
  }

  std::string pcboardSys = session.kept.pcboardSysRecord;
  if (session.hangUp == 1) {
    pcboardSys.assign(PCBOARD_SYS_LENGTH, ' ');
    PutSwitches(pcboardSys, session);
  } else {
    PutPcboardSysFields(pcboardSys, session);
  }
  const std::string pcboardSysPath =
      session.dropFileKind == KIND_PCBOARD_SYS ? dropFile
                                               : dropFile.substr(0, dropFile.size() - 9) + "PCBOARD.SYS";
  if (const ReplacementNote note =
          ReplaceFileStart(FindFileAnyCase(pcboardSysPath).value_or(pcboardSysPath), pcboardSys,
                           LOCATION_PCBOARD_SYS)) {
    NoteInErrorLog(*note);
  }

  const bool logTheCall =
      session.dropFileKind == KIND_PCBOARD_SYS || session.localOnly == 0;
  if (session.hangUp == 1 && logTheCall && !session.callerLogPath.empty()) AppendCallerLog();

  if (session.dropFileKind == KIND_USERS_SYS) {
    std::string usersSys = session.kept.usersSysRecord;
    PutUsersSysFields(usersSys, session, now);
    if (const ReplacementNote note = ReplaceFileStart(
            FindFileAnyCase(dropFile).value_or(dropFile), usersSys, LOCATION_USERS_SYS)) {
      NoteInErrorLog(*note);
    }
  }
}

void Door::AppendCallerLog() {
  const LocalTime now = clock_.Now();
  std::string path = session.callerLogPath;
  if (session.nodeNumber > 0) path += std::to_string(session.nodeNumber);
  path = FindFileAnyCase(path).value_or(path);

  std::string records = CallerLogRecord("      Logged off from (" + session.doorTitle + ")");
  records += CallerLogRecord("      Minutes Used:" + WithSignPosition(session.minutesUsed));
  records += CallerLogRecord(TextMmDdYy(now) + " (" + TextHhMm(now) + ") (" +
                             std::to_string(session.nodeNumber) + ") " +
                             StripBlanks(session.callerName) + " Off Normally");
  records += CallerLogRecord(std::string(62, '*'));
  const uint64_t end = FileLength(path) / CALLER_LOG_RECORD_LENGTH * CALLER_LOG_RECORD_LENGTH;
  WriteFileRecord(path, end, records, LOCATION_CALLER_LOG, true);
}

}  // namespace vyndar
