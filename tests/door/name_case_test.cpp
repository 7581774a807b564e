// NameCase: proper case for callers' names.

#include "tests/door/door_fixture.h"

namespace vyndar {
namespace {

TEST(NameCaseTest, Examples) {
  const std::pair<const char*, const char*> cases[] = {
      {"JOHN SMITH III", "John Smith III"},
      {"o'brien", "O'Brien"},
      {"SMITH III", "Smith Iii"},  // one blank: taken as a surname
      {"bob jones ii", "Bob Jones II"},
      {"james t kirk iv", "James T Kirk IV"},
      {"mary-jane watson", "Mary-Jane Watson"},
      {"r2d2 unit", "R2D2 Unit"},
      {"JOHN SMITH JR", "John Smith Jr"},
      {"  spaced  out ", "  Spaced  Out "},
      {"", ""},
  };
  for (const auto& [name, proper] : cases) EXPECT_EQ(Door::NameCase(name), proper) << name;
}

}  // namespace
}  // namespace vyndar
