// WriteAll: every byte arrives however many writes it takes, and a failed
// write is told.

#include "platform/write_all.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

TEST(WriteAll, AWriteLargerThanAPipeTakesArrivesWhole) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0) received.append(buffer, n);
  });
  EXPECT_TRUE(WriteAll(ends[1], bytes));
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(received, bytes);
}

TEST(WriteAll, AFailedWriteIsTold) {
  testing::TempDir dir;
  const int readOnly = open(dir.File("file").c_str(), O_RDONLY | O_CREAT, 0600);
  ASSERT_GE(readOnly, 0);
  EXPECT_FALSE(WriteAll(readOnly, "x"));
  close(readOnly);
  EXPECT_TRUE(WriteAll(readOnly, ""));  // nothing to write asks nothing
}

}  // namespace
}  // namespace vyndar
