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

// Only the exact bytes "-1" count as on; " 0", blanks and anything else count as off.
int16_t SwitchOf(const std::string& record, RecordField field) {
  return FieldBytes(record, field) == "-1" ? -1 : 0;
}

// YYMMDD becomes MM-DD-YY.
std::string DateOfYymmdd(const std::string& date) {
  // The parts are cut by position and not checked: "950723" gives "07-23-95", the form the session
  // keeps its dates in.
  return FieldBytes(date, yymmdd::MONTH) + "-" + FieldBytes(date, yymmdd::DAY) + "-" +
         FieldBytes(date, yymmdd::YEAR);
}

// Expects a whole record. In a USERS.SYS call the name and password are left for TakeUsersSys,
// which runs later and has wider fields for both.
void TakePcboardSys(DoorSession& session, const std::string& record, int16_t kind) {
  using namespace pcboard_sys;
  session.lockedBaudText = FieldText(record, LOCKED_BAUD);
  session.baudText = UpperCase(FieldText(record, BAUD));
  session.localDisplay = SwitchOf(record, DISPLAY);
  session.printerOn = SwitchOf(record, PRINTER);
  session.pageBell = SwitchOf(record, PAGE_BELL);
  session.callerAlarm = SwitchOf(record, CALLER_ALARM);
  session.pcbExitFlag = FieldText(record, EXIT_FLAG);
  session.errorCorrecting = FieldBytes(record, ERROR_CORRECTING) == "-1" ? 1 : 0;
  const bool graphics = FieldBytes(record, GRAPHICS) == "Y";
  session.graphicsText = graphics ? "Y" : "N";
  session.colourMode = graphics ? -1 : 0;
  session.userRecord = FieldInt16(record, USER_RECORD);
  session.isSysop = session.userRecord == 1 ? 1 : 0;
  session.firstName = FieldText(record, FIRST_NAME);
  session.logonMinute = FieldInt16(record, LOGON_MINUTE);
  session.logonTime = FieldText(record, LOGON_TIME);
  // The product needs 32 bits: a field of 100 becomes 102400 bytes, past what an int16_t holds.
  // PutPcboardSysFields divides by 1024 again.
  session.downloadLimit = int32_t{FieldInt16(record, DOWNLOAD_LIMIT_K)} * 1024;
  session.minutesAllowed = FieldInt16(record, MINUTES);
  session.nodeNumber = FieldByte(record, NODE);
  session.comPort = RoundToInt16(LeadingValue(FieldBytes(record, COM_PORT)));
  if (kind == KIND_PCBOARD_SYS) {
    session.password = FieldText(record, PASSWORD);
    session.minutesUsed = FieldInt16(record, MINUTES_USED);
    session.callerName = FieldText(record, CALLER_NAME);
  }
}

// The date of the last call is taken for both kinds because USERS.SYS supplies none to
// TakeUsersSys. The other fields are taken for PCBOARD.SYS alone, since in a USERS.SYS call they
// come from that file.
void TakeUserFileRecord(DoorSession& session, const std::string& record, int16_t kind) {
  using namespace user_file;
  session.lastCallDate = DateOfYymmdd(FieldBytes(record, LAST_CALL_DATE));
  if (kind != KIND_PCBOARD_SYS) return;
  session.location = FieldText(record, LOCATION);
  session.dataPhone = FieldText(record, DATA_PHONE);
  session.homePhone = FieldText(record, HOME_PHONE);
  session.securityLevel = FieldByte(record, SECURITY_LEVEL);
  session.timesOn = FieldInt16(record, TIMES_ON);
  session.pageLength = FieldByte(record, PAGE_LENGTH);
  session.uploadCount = FieldInt16(record, UPLOADS);
  session.downloadCount = FieldInt16(record, DOWNLOADS);
}

void TakeUsersSys(DoorSession& session, const std::string& record) {
  using namespace users_sys;
  session.usersSysVersion = FieldInt16(record, VERSION);
  session.callerName = FieldText(record, CALLER_NAME);
  session.location = FieldText(record, LOCATION);
  session.password = FieldText(record, PASSWORD);
  session.dataPhone = FieldText(record, DATA_PHONE);
  session.homePhone = FieldText(record, HOME_PHONE);
  session.securityLevel = FieldInt16(record, SECURITY_LEVEL);
  session.timesOn = FieldInt16(record, TIMES_ON);
  session.pageLength = FieldByte(record, PAGE_LENGTH);
  session.uploadCount = FieldInt16(record, UPLOADS);
  session.downloadCount = FieldInt16(record, DOWNLOADS);
  // The flag is at offset 258, the first byte past a short record, so an empty flag has to mean no
  // alias just as "0" does.
  const std::string aliasFlag = FieldBytes(record, HAS_ALIAS);
  session.aliasName = !aliasFlag.empty() && aliasFlag != "0" ? FieldText(record, ALIAS) : "";
}

}  // namespace

// The order matters: the kind decides which fields are taken, PCBOARD.SYS gives the user record
// number and PCBOARD.DAT the path of the user file, and ReadUserFileRecord needs all three.
void Door::ReadPcboardSys() {
  session.dropFileKind = KIND_PCBOARD_SYS;
  const std::string path = FindDropFileOrRefuse(session.dropFilePath, LOCATION_PCBOARD_SYS);
  ReadPcboardSysRecord(path);
  const std::string stripped = StripBlanks(session.dropFilePath);
  // Trailing blanks must go first, so that the three characters cut off are the "SYS" of the name
  // and "PCBOARD.SYS" becomes "PCBOARD.DAT" in the same directory.
  ReadPcboardDat(stripped.substr(0, stripped.size() - 3) + "DAT");
  ReadUserFileRecord();
}

void Door::ReadUsersSys() {
  session.dropFileKind = KIND_USERS_SYS;
  const std::string path = FindDropFileOrRefuse(session.dropFilePath, LOCATION_USERS_SYS);
  const std::string directory = session.dropFilePath.substr(0, session.dropFilePath.size() - 9);
  const auto pcboardSys = FindFileAnyCase(directory + "PCBOARD.SYS");
  if (!pcboardSys) RefuseShortPcboardSys();
  ReadPcboardSysRecord(*pcboardSys);
  ReadPcboardDat(directory + "PCBOARD.DAT");
  ReadUserFileRecord();

  std::string& record = session.kept.usersSysRecord;
  record = ReadFileRecord(path, 0, USERS_SYS_SHORT_LENGTH, LOCATION_USERS_SYS);
  if (FieldInt16(record, users_sys::VERSION) >= USERS_SYS_LONG_VERSION) {
    record = ReadFileRecord(path, 0, USERS_SYS_LONG_LENGTH, LOCATION_USERS_SYS);
  }
  TakeUsersSys(session, record);
}

// Keeps the raw record for the write-back, which changes single fields in it and returns the rest
// as the host wrote it.
void Door::ReadPcboardSysRecord(const std::string& path) {
  std::string& record = session.kept.pcboardSysRecord;
  record = ReadFileRecord(path, 0, PCBOARD_SYS_LENGTH, LOCATION_PCBOARD_SYS);
  if (record.size() < PCBOARD_SYS_LENGTH) RefuseShortPcboardSys();
  TakePcboardSys(session, record, session.dropFileKind);
  // PCBoard leaves the connect rate empty when there is no session to run.
  if (session.baudText.empty()) throw SessionEnded{0};
}

void Door::ReadPcboardDat(const std::string& defaultPath) {
  // A path in the PCBDAT environment variable takes precedence over the file beside the drop file.
  const std::string configured = system_.Environment("PCBDAT");
  const auto path = FindFileAnyCase(configured.empty() ? defaultPath : configured);
  // A missing PCBOARD.DAT is no error, as other hosts write none; a file that is there but has
  // fewer than 119 lines does raise one.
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
  // Cleared before anything can return or throw: WritePcboardFiles takes an empty record to mean
  // that there is no user record to write.
  session.kept.userFileRecord.clear();
  const auto path = FindFileAnyCase(session.usersFilePath);
  if (!path) return;
  // Records count from 1, so record 3 starts at byte 800. A number of 0 would give a negative
  // offset that turns into a huge unsigned one.
  if (session.userRecord < 1) {
    throw RuntimeFailure(ERR_BAD_RECORD_NUMBER, LOCATION_USER_FILE, "bad user record number");
  }
  std::string record = ReadFileRecord(*path, UserRecordOffset(session.userRecord),
                                      USER_RECORD_LENGTH, LOCATION_USER_FILE);
  if (record.size() < USER_RECORD_LENGTH) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, LOCATION_USER_FILE, "no such user record");
  }
  TakeUserFileRecord(session, record, session.dropFileKind);
  // Kept only once it is known to be whole, and moved last because TakeUserFileRecord still reads
  // it.
  session.kept.userFileRecord = std::move(record);
}

// Does not return: ReadUsersSys relies on the throw, as it uses the path it looked for right after
// this call. The pause leaves the message on the screen for a while before the session ends.
void Door::RefuseShortPcboardSys() {
  NoteStartUpFailure("no whole PCBOARD.SYS (128 bytes) for the drop file " + session.dropFilePath);
  console_.Beep();
  console_.Write("Error reading PCBOARD.SYS");
  console_.Present();
  Pause(4, PauseKeys::LocalKeyEnds);
  throw SessionEnded{0};
}

}  // namespace vyndar
