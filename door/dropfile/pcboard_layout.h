#pragma once
// The layout of the PCBoard records, for their reader and their writer
// alike: sizes, the fields the door reads or writes, the two date texts,
// and the day numbers PCBoard counts dates in.

#include <cstddef>
#include <cstdint>

#include "door/dropfile/record_file.h"

namespace vyndar {

constexpr std::size_t PCBOARD_SYS_LENGTH = 128;
constexpr std::size_t USER_RECORD_LENGTH = 400;
constexpr std::size_t USERS_SYS_SHORT_LENGTH = 258;
constexpr std::size_t USERS_SYS_LONG_LENGTH = 285;
// USERS.SYS files of this version and later have the long layout.
constexpr int16_t USERS_SYS_LONG_VERSION = 1500;
constexpr std::size_t PCBOARD_DAT_LINES = 119;
constexpr std::size_t CALLER_LOG_RECORD_LENGTH = 64;

// The PCBOARD.SYS record. The four switches hold "-1" or " 0".
namespace pcboard_sys {
constexpr RecordField DISPLAY{0, 2};
constexpr RecordField PRINTER{2, 2};
constexpr RecordField PAGE_BELL{4, 2};
constexpr RecordField CALLER_ALARM{6, 2};
constexpr RecordField EXIT_FLAG{8, 1};
constexpr RecordField ERROR_CORRECTING{9, 2};
constexpr RecordField GRAPHICS{11, 1};
constexpr RecordField LOCKED_BAUD{13, 5};
constexpr RecordField BAUD{18, 5};
constexpr RecordField USER_RECORD = Int16At(23);
constexpr RecordField FIRST_NAME{25, 15};
constexpr RecordField PASSWORD{40, 12};
constexpr RecordField LOGON_MINUTE = Int16At(52);
constexpr RecordField MINUTES_USED = Int16At(54);
constexpr RecordField LOGON_TIME{56, 5};
constexpr RecordField DOWNLOAD_LIMIT_K = Int16At(63);  // in units of 1024 bytes
// Not read; the write-back of a PCBOARD.SYS call strips its blanks.
constexpr RecordField TEXT_AT_80{80, 4};
constexpr RecordField CALLER_NAME{84, 25};
// The minutes allowed when read, the minutes left when written back.
constexpr RecordField MINUTES = Int16At(109);
constexpr RecordField NODE = ByteAt(111);
constexpr RecordField COM_PORT{125, 1};  // the port's digit
}  // namespace pcboard_sys

// The caller's record in the BBS's user file.
namespace user_file {
constexpr RecordField LOCATION{25, 24};
constexpr RecordField DATA_PHONE{61, 13};
constexpr RecordField HOME_PHONE{74, 13};
constexpr RecordField LAST_CALL_DATE{87, 6};  // YYMMDD
// Not read; a USERS.SYS call writes them from that file's fields of the
// same names.
constexpr RecordField FLAG_AT_98{98, 1};
constexpr RecordField CHARACTER_AT_99{99, 1};
constexpr RecordField TEXT_AT_123{123, 30};
constexpr RecordField SECURITY_LEVEL = ByteAt(107);
constexpr RecordField TIMES_ON = Int16At(108);
constexpr RecordField PAGE_LENGTH = ByteAt(110);
constexpr RecordField UPLOADS = Int16At(111);
constexpr RecordField DOWNLOADS = Int16At(113);
constexpr RecordField DATE_AT_185{185, 6};  // YYMMDD
}  // namespace user_file

// The USERS.SYS record; the alias fields are in the long layout only.
namespace users_sys {
constexpr RecordField VERSION = Int16At(0);
constexpr RecordField FLAG_AT_39 = ByteAt(39);  // the write-back sets it to 1
constexpr RecordField CALLER_NAME{40, 26};
constexpr RecordField LOCATION{66, 25};
constexpr RecordField PASSWORD{91, 13};
constexpr RecordField DATA_PHONE{104, 14};
constexpr RecordField HOME_PHONE{118, 14};
constexpr RecordField HANG_UP_DAY = Int16At(132);  // a day number, written at a hang-up
constexpr RecordField WRITE_BACK_TIME{134, 6};     // HH:MM
constexpr RecordField FLAG_AT_140 = ByteAt(140);   // 1 is "Y" in the user file
constexpr RecordField CHARACTER_AT_141{141, 1};
constexpr RecordField SECURITY_LEVEL = Int16At(145);
constexpr RecordField TIMES_ON = Int16At(147);
constexpr RecordField PAGE_LENGTH = ByteAt(149);
constexpr RecordField UPLOADS = Int16At(150);
constexpr RecordField DOWNLOADS = Int16At(152);
constexpr RecordField TEXT_AT_158{158, 31};
constexpr RecordField MINUTES_USED = Int16At(220);
// The day number of the user file's date at offset 185.
constexpr RecordField DAY_OF_185 = Int16At(222);
constexpr RecordField HAS_ALIAS{258, 1};  // "0" for none
constexpr RecordField ALIAS{259, 26};
}  // namespace users_sys

// The dates of the records, YYMMDD, and of the session, MM-DD-YY.
namespace yymmdd {
constexpr RecordField YEAR{0, 2};
constexpr RecordField MONTH{2, 2};
constexpr RecordField DAY{4, 2};
}  // namespace yymmdd
namespace mm_dd_yy {
constexpr RecordField MONTH{0, 2};
constexpr RecordField DAY{3, 2};
constexpr RecordField YEAR{6, 2};
}  // namespace mm_dd_yy

constexpr uint64_t UserRecordOffset(int16_t userRecord) {
  return static_cast<uint64_t>(userRecord - 1) * USER_RECORD_LENGTH;
}

// PCBoard's day number of a date: ((year - 1900) x 36525) \ 100 + day +
// the days of the months before; leap years get no extra day.
constexpr int DayNumber(int year, int month, int day) {
  constexpr int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int monthIndex = month >= 1 && month <= 12 ? month - 1 : 0;
  return (year - 1900) * 36525 / 100 + day + daysBefore[monthIndex];
}

// The four-digit year of a two-digit one: PCBoard dates begin in 1980, so
// 80 to 99 are 1980 to 1999 and 00 to 79 are 2000 to 2079.
constexpr int YearOfTwoDigits(int year) { return year >= 80 ? 1900 + year : 2000 + year; }

}  // namespace vyndar
