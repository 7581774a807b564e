// ScrSave: the local screen as an image of 2000 cells.

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

class ScreenSaveTest : public DoorTest {};

TEST_F(ScreenSaveTest, EveryCellHoldsItsCharacterAndAttribute) {
  console.Screen().Put(1, 1, "A", MakeAttribute(14, 1, true));
  console.Screen().Put(12, 40, "\xdb", MakeAttribute(4, 0));
  console.Screen().Put(25, 80, "z", MakeAttribute(0, 7));
  const ScreenImage image = door.ScrSave();
  EXPECT_EQ(image[0], (Cell{.ch = 'A', .attr = 0x9E}));
  EXPECT_EQ(image[11 * 80 + 39], (Cell{.ch = 0xDB, .attr = 0x04}));
  EXPECT_EQ(image[1999], (Cell{.ch = 'z', .attr = 0x70}));
  EXPECT_EQ(image[1], (Cell{.ch = ' ', .attr = 0x07}));  // an untouched cell: a blank in light grey
}

}  // namespace
}  // namespace vyndar
