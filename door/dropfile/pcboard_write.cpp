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
#include "platform/find_file_any_case.h"
#include "platform/fixed_width.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace vyndar {

namespace {

// A value for a one-byte field: above 255 it is stored as 255, below 0 as 0.
uint8_t ByteOf(int32_t value) { return static_cast<uint8_t>(std::clamp<int32_t>(value, 0, 255)); }

// MM-DD-YY becomes YYMMDD.
std::string YymmddOfDate(const std::string& date) {
  // The reverse of DateOfYymmdd in the reader: "07-23-95" gives "950723".
  return FieldBytes(date, mm_dd_yy::YEAR) + FieldBytes(date, mm_dd_yy::MONTH) +
         FieldBytes(date, mm_dd_yy::DAY);
}

// For "950723" the year is 1995: 95 x 36525 / 100 is 34698, plus day 23 and the 181 days before
// July makes 34902.
int DayNumberOfYymmdd(const std::string& date) {
  const auto number = [&](RecordField field) {
    return RoundToInt16(LeadingValue(FieldBytes(date, field)));
  };
  return DayNumber(YearOfTwoDigits(number(yymmdd::YEAR)), number(yymmdd::MONTH),
                   number(yymmdd::DAY));
}

// The four switches as "-1" or " 0", and the exit flag.
void PutSwitches(std::string& record, const DoorSession& session) {
  using namespace pcboard_sys;
  PutText(record, DISPLAY, WithSignPosition(session.localDisplay));
  PutText(record, PRINTER, WithSignPosition(session.printerOn));
  PutText(record, PAGE_BELL, WithSignPosition(session.pageBell));
  PutText(record, CALLER_ALARM, WithSignPosition(session.callerAlarm));
  PutText(record, EXIT_FLAG, session.pcbExitFlag);
}

// Works on a copy of the record as it was read, so fields not named here go back unchanged.
void PutUserFileFields(std::string& record, const DoorSession& session) {
  using namespace user_file;
  PutText(record, LOCATION, session.location);
  PutText(record, DATA_PHONE, session.dataPhone);
  PutText(record, HOME_PHONE, session.homePhone);
  PutText(record, LAST_CALL_DATE, YymmddOfDate(session.lastCallDate));
  if (session.dropFileKind == KIND_USERS_SYS) {
    // These three go from the USERS.SYS record as it was read straight to the user file, without
    // passing through the session.
    const std::string& usersSys = session.kept.usersSysRecord;
    PutText(record, FLAG_AT_98, FieldByte(usersSys, users_sys::FLAG_AT_140) == 1 ? "Y" : "N");
    PutText(record, CHARACTER_AT_99, FieldBytes(usersSys, users_sys::CHARACTER_AT_141));
    PutText(record, TEXT_AT_123, FieldText(usersSys, users_sys::TEXT_AT_158));
  }
  // The level has one byte here but two in USERS.SYS, so a level of 300 is stored as 255 in this
  // file and as 300 in the other.
  PutByte(record, SECURITY_LEVEL, ByteOf(session.securityLevel));
  PutInt16(record, TIMES_ON, session.timesOn);
  PutByte(record, PAGE_LENGTH, ByteOf(session.pageLength));
  PutInt16(record, UPLOADS, SaturateToInt16(session.uploadCount));
  PutInt16(record, DOWNLOADS, SaturateToInt16(session.downloadCount));
}

void PutPcboardSysFields(std::string& record, const DoorSession& session) {
  using namespace pcboard_sys;
  PutSwitches(record, session);
  PutText(record, GRAPHICS, session.graphicsText.substr(0, 1));
  PutInt16(record, MINUTES_USED, session.minutesUsed);
  // Whole units only, the remainder is dropped: 102400 bytes gives 100, and 102399 gives 99.
  PutInt16(record, DOWNLOAD_LIMIT_K, SaturateToInt16(session.downloadLimit / 1024));
  if (session.dropFileKind == KIND_PCBOARD_SYS) {
    PutText(record, TEXT_AT_80, StripBlanks(FieldBytes(record, TEXT_AT_80)));
  }
  PutInt16(record, MINUTES, session.minutesLeft);
}

void PutUsersSysFields(std::string& record, const DoorSession& session, const LocalTime& now) {
  using namespace users_sys;
  const int16_t timeUsed = FieldInt16(record, MINUTES_USED);
  PutByte(record, FLAG_AT_39, 1);
  if (session.hangUp == 1) {
    PutUint16(record, HANG_UP_DAY, static_cast<uint16_t>(DayNumber(now.year, now.month, now.day)));
  }
  PutText(record, WRITE_BACK_TIME, TextHhMm(now));
  PutInt16(record, SECURITY_LEVEL, SaturateToInt16(session.securityLevel));
  PutByte(record, PAGE_LENGTH, ByteOf(session.pageLength));
  PutInt16(record, UPLOADS, SaturateToInt16(session.uploadCount));
  PutInt16(record, DOWNLOADS, SaturateToInt16(session.downloadCount));
  PutInt16(record, MINUTES_USED,
           SaturateToInt16(session.timeAdjust + timeUsed +
                           (session.hangUp == 1 ? session.minutesUsed : 0)));
  const std::string& userFile = session.kept.userFileRecord;
  if (!userFile.empty()) {
    const int day = DayNumberOfYymmdd(FieldBytes(userFile, user_file::DATE_AT_185));
    PutUint16(record, DAY_OF_185, static_cast<uint16_t>(day));
  }
  if (record.size() >= USERS_SYS_LONG_LENGTH) PutText(record, ALIAS, session.aliasName);
}

// A caller-log record: the text cut or padded to 62 characters, CR LF.
std::string CallerLogRecord(const std::string& text) {
  // Text and line end together make 64 bytes, the record length AppendCallerLog counts the file
  // in.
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
  const std::string pcboardSysPath = session.dropFileKind == KIND_PCBOARD_SYS
                                         ? dropFile
                                         : dropFile.substr(0, dropFile.size() - 9) + "PCBOARD.SYS";
  if (const ReplacementNote note =
          ReplaceFileStart(FindFileAnyCase(pcboardSysPath).value_or(pcboardSysPath), pcboardSys,
                           LOCATION_PCBOARD_SYS)) {
    NoteInErrorLog(*note);
  }

  const bool logTheCall = session.dropFileKind == KIND_PCBOARD_SYS || session.localOnly == 0;
  if (session.hangUp == 1 && logTheCall && !session.callerLogPath.empty()) AppendCallerLog();

  if (session.dropFileKind == KIND_USERS_SYS) {
    std::string usersSys = session.kept.usersSysRecord;
    PutUsersSysFields(usersSys, session, now);
    if (const ReplacementNote note = ReplaceFileStart(FindFileAnyCase(dropFile).value_or(dropFile),
                                                      usersSys, LOCATION_USERS_SYS)) {
      NoteInErrorLog(*note);
    }
  }
}

void Door::AppendCallerLog() {
  const LocalTime now = clock_.Now();
  std::string path = session.callerLogPath;
  // Each node has its own log: a configured path ending in CALLER becomes CALLER3 for node 3,
  // while node 0 uses the path as it stands.
  if (session.nodeNumber > 0) path += std::to_string(session.nodeNumber);
  path = FindFileAnyCase(path).value_or(path);

  std::string records = CallerLogRecord("      Logged off from (" + session.doorTitle + ")");
  records += CallerLogRecord("      Minutes Used:" + WithSignPosition(session.minutesUsed));
  records += CallerLogRecord(TextMmDdYy(now) + " (" + TextHhMm(now) + ") (" +
                             std::to_string(session.nodeNumber) + ") " +
                             StripBlanks(session.callerName) + " Off Normally");
  records += CallerLogRecord(std::string(62, '*'));
  // Rounded down to a whole record, so the new ones stay aligned: in a file of 1000 bytes they
  // start at 960 and overwrite the incomplete tail.
  const uint64_t end = FileLength(path) / CALLER_LOG_RECORD_LENGTH * CALLER_LOG_RECORD_LENGTH;
  WriteFileRecord(path, end, records, LOCATION_CALLER_LOG, true);
}

}  // namespace vyndar
