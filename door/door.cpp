#include "door/door.h"

namespace vyndar {

Door::Door(Line& line, Console& console, Clock& clock, System& system)
    : line_(line), console_(console), clock_(clock), system_(system) {}

}  // namespace vyndar
