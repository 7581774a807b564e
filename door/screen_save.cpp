// ScrSave: the local screen as an image of 2000 cells, character in the
// low byte and PC attribute in the high byte, for the sysop's shell and
// chat to put back afterwards.

#include "door/door.h"

namespace vyndar {

ScreenImage Door::ScrSave() const {
  ScreenImage image{};
  const auto& cells = console_.Screen().Cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    image[i] = static_cast<uint16_t>(cells[i].attr << 8 | cells[i].ch);
  }
  return image;
}

}  // namespace vyndar
