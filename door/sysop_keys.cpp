// The sysop's keys, offered every local key that GetInput reads. No key
// has an action yet.

#include "door/door.h"

namespace vyndar {

void Door::HandleSysopKey(int16_t) {}

}  // namespace vyndar
