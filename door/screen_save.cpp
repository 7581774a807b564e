// ScrSave: the local screen as an image of its 2000 cells, for the sysop's
// shell and chat to put back afterwards.

#include "door/door.h"

namespace vyndar {

ScreenImage Door::ScrSave() const { return console_.Screen().Cells(); }

}  // namespace vyndar
