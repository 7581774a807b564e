#pragma once
// Case changes of single characters: only A-Z and a-z change; every other
// byte, code page 437 letters included, stays as it is.

namespace vyndar {

constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace vyndar
