// Looking for a file under its name in any case: the name as written
// first, then the same name in another case in the directory as written,
// the first in name order when several differ only in case.

#include "platform/find_file_any_case.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

using testing::CurrentDirectory;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(FindFileAnyCase, TakesTheNameAsWrittenFirst) {
  TempDir dir;
  WriteFileBytes(dir.File("DOOR.SYS"), "upper");
  WriteFileBytes(dir.File("door.sys"), "lower");
  EXPECT_EQ(FindFileAnyCase(dir.File("door.sys")), dir.File("door.sys"));
  EXPECT_EQ(FindFileAnyCase(dir.File("DOOR.SYS")), dir.File("DOOR.SYS"));
}

TEST(FindFileAnyCase, FindsTheNameInAnotherCaseTheFirstInNameOrder) {
  TempDir dir;
  WriteFileBytes(dir.File("mscore.dat"), "");
  WriteFileBytes(dir.File("Mscore.dat"), "");
  EXPECT_EQ(FindFileAnyCase(dir.File("MSCORE.DAT")), dir.File("Mscore.dat"));
}

TEST(FindFileAnyCase, ALookupWithoutADirectoryLooksInTheCurrentOne) {
  TempDir dir;
  WriteFileBytes(dir.File("Door32.Sys"), "");
  const CurrentDirectory inside(dir.Path());
  EXPECT_EQ(FindFileAnyCase("DOOR32.SYS"), "Door32.Sys");
}

TEST(FindFileAnyCase, FindsNothingWhereNoRegularFileHasTheName) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("DORINFO1.DEF"));
  std::filesystem::create_directory(dir.File("Sub"));
  WriteFileBytes(dir.File("Sub/door.sys"), "");
  EXPECT_EQ(FindFileAnyCase(dir.File("dorinfo1.def")), std::nullopt);
  EXPECT_EQ(FindFileAnyCase(dir.File("door.sys")), std::nullopt);
  // The directory is taken as written: only the file name's case is free.
  EXPECT_EQ(FindFileAnyCase(dir.File("SUB/door.sys")), std::nullopt);
  EXPECT_EQ(FindFileAnyCase(dir.File("missing/door.sys")), std::nullopt);
  EXPECT_EQ(FindFileAnyCase(""), std::nullopt);
}

}  // namespace
}  // namespace vyndar
