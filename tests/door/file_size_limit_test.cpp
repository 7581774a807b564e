// A PCBoard record written in place past the process's file-size limit
// fails as a full disk does: code 61, the record as it was.

#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "door/dropfile/record_file.h"
#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

TEST(FileSizeLimit, ARecordWrittenPastTheLimitIsADiskFull) {
  testing::TempDir directory;
  const std::string path = directory.File("USERS");
  testing::WriteFileBytes(path, std::string(400, 'o'));
  try {
    const testing::FileSizeLimit limit(400);
    WriteFileRecord(path, 400, std::string(400, 'n'), 52);
    ADD_FAILURE() << "the write did not fail";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_DISK_FULL) << failure.what();
    EXPECT_EQ(failure.location(), 52);
  }
  EXPECT_EQ(testing::ReadFileBytes(path), std::string(400, 'o'));
}

}  // namespace
}  // namespace vyndar
