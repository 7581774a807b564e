/*
 * Turns a drop-file kind number into the name of its file through one switch; a number outside the
 * known kinds gives "no drop file", so the result is never null.
 */
#include "door/dropfile/readers.h"

namespace vyndar {

const char* DropFileKindName(int16_t kind) {
  switch (kind) {
    case KIND_PCBOARD_SYS: return "PCBOARD.SYS";
    case KIND_USERS_SYS: return "USERS.SYS";
    case KIND_DOOR_SYS: return "DOOR.SYS";
    case KIND_CALLINFO: return "CALLINFO.BBS";
    case KIND_DORINFO: return "DORINFOx.DEF";
    case KIND_SFDOORS: return "SFDOORS.DAT";
    case KIND_USERINFO: return "USERINFO.DAT";
    case KIND_GTUSER: return "GTUSER.BBS";
    case KIND_TRIBBS: return "TRIBBS.SYS";
    case KIND_DOOR32: return "DOOR32.SYS";
    default: return "no drop file";
  }
}

}  // namespace vyndar
