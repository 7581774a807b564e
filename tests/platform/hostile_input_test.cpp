// Inputs the fuzz targets of tests/fuzz found mishandled, kept as cases.

#include <gtest/gtest.h>

#include <string>

#include "platform/key_decoder.h"

namespace vyndar {
namespace {

// A key sequence with a number longer than any key's is no key; the keys
// around it still arrive.
TEST(HostileInput, AKeySequenceWithAHugeNumberIsNoKey) {
  KeyDecoder decoder;
  decoder.Feed("6\x1b[044444444446~\x1b[06~x");
  decoder.NoMoreBytes();
  std::string names;
  while (const std::optional<Key> key = decoder.Next()) names += key->ToString() + ' ';
  EXPECT_EQ(names, "6 <pgdn> x ");
}

}  // namespace
}  // namespace vyndar
