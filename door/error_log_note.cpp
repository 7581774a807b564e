// Notes in the error log: a fault that the program gets over still leaves
// its line there for the sysop, beside the error trap's lines.

#include "door/door.h"
#include "door/printable_text.h"

namespace vyndar {

void Door::NoteInErrorLog(const std::string& text) {
  AppendErrorLog("VedeDerav: NOTE " + PrintableText(text));
}

}  // namespace vyndar
