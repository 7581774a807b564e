#pragma once
// The readers of the text drop files. GetSys finds and reads the file into
// `session.kept` by the common rules; each reader then takes its format's
// lines into the session. Kinds and the location numbers that the error
// trap shows for a missing file are listed here.

#include <cstdint>

#include "door/door_session.h"
#include "platform/clock.h"

namespace vyndar {

enum DropFileKind : int16_t {
  KIND_PCBOARD_SYS = 1,
  KIND_USERS_SYS = 2,
  KIND_DOOR_SYS = 3,
  KIND_CALLINFO = 4,
  KIND_DORINFO = 6,
  KIND_SFDOORS = 7,
  KIND_USERINFO = 8,
  KIND_GTUSER = 9,
  KIND_TRIBBS = 10,
  KIND_DOOR32 = 11,  // read only: hosts do not read it back
};

// Where a drop-file failure happened, for the error trap and its log.
enum DropFileLocation : int {
  LOCATION_CALLINFO = 20,
  LOCATION_DOOR_SYS = 30,
  LOCATION_DOOR32 = 32,
  LOCATION_DORINFO = 40,
  LOCATION_GTUSER = 45,
  LOCATION_PCBOARD_SYS = 50,
  LOCATION_PCBOARD_DAT = 51,
  LOCATION_USER_FILE = 52,
  LOCATION_CALLER_LOG = 53,
  LOCATION_USERS_SYS = 55,
  LOCATION_TRIBBS = 73,
  LOCATION_USERINFO = 75,
  LOCATION_SFDOORS = 120,
};

// The kind's file name as the sysop knows it ("DOOR.SYS", "DORINFOx.DEF"),
// "no drop file" for none.
const char* DropFileKindName(int16_t kind);

// DOOR32.SYS has 11 lines.
constexpr int DOOR32_LINES = 11;

// Each reader takes the lines in session.kept into the session's fields.
void TakeCallInfo(DoorSession& session, const LocalTime& now);
void TakeDoorSys(DoorSession& session, const LocalTime& now);
void TakeDorinfo(DoorSession& session, const LocalTime& now);
void TakeSfDoors(DoorSession& session, const LocalTime& now);
void TakeUserInfo(DoorSession& session, const LocalTime& now);
void TakeTriBbs(DoorSession& session, const LocalTime& now);
void TakeGtUser(DoorSession& session, const LocalTime& now);
void TakeDoor32(DoorSession& session, const LocalTime& now);

}  // namespace vyndar
