/*
 * Masks control bytes one for one, keeping the length.
 */
#include "door/printable_text.h"

namespace vyndar {

std::string PrintableText(std::string text) {
  for (char& c : text) {
    // Where char is signed, bytes above 127 would otherwise test below 32.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return text;
}

}  // namespace vyndar
