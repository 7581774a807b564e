// A file that may not grow (the process's file-size limit, as a sysop's
// ulimit sets it) fails its write as a full disk does: code 61, and the old
// file stays as it was.

#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

TEST(FileSizeLimit, AReplacementPastTheLimitIsADiskFullAndTheOldFileStays) {
  testing::TempDir directory;
  const std::string path = directory.File("Mscore.dat");
  testing::WriteFileBytes(path, "old table\r\n");
  try {
    const testing::FileSizeLimit limit(1024);
    (void)ReplaceFileAtomically(path, std::string(4096, 'x'), 190);
    ADD_FAILURE() << "the replacement did not fail";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_DISK_FULL) << failure.what();
    EXPECT_EQ(failure.location(), 190);
  }
  EXPECT_EQ(testing::ReadFileBytes(path), "old table\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace vyndar
