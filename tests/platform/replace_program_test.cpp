/*
 * Checks how a program name is turned into a path, and what happens when there is none. The
 * fixture makes two directories, one playing the current directory and one that of the running
 * program, and each test places files there before calling FindProgram. The last test needs no
 * fixture, as it calls ReplaceProgram with a name that should be found nowhere.
 */
#include "platform/linux/replace_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"

namespace vyndar {
namespace {

namespace fs = std::filesystem;

class FindProgramTest : public ::testing::Test {
 protected:
  FindProgramTest() {
    fs::create_directory(current());
    fs::create_directory(program());
  }
  fs::path current() const { return dir_.Path() / "current"; }
  fs::path program() const { return dir_.Path() / "program"; }

  static void Place(const fs::path& path, fs::perms permissions) {
    testing::WriteFileBytes(path.string(), "#!/bin/sh\n");
    // Replaces the mode outright, so the umask in force when the file was written has no say in
    // whether it is executable.
    fs::permissions(path, permissions);
  }

  testing::TempDir dir_;
};

constexpr fs::perms EXECUTABLE = fs::perms::owner_all;
constexpr fs::perms READABLE = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(FindProgramTest, CurrentDirectoryComesFirst) {
  Place(current() / "vyndar2", EXECUTABLE);
  Place(program() / "vyndar2", EXECUTABLE);
  EXPECT_EQ(FindProgram("vyndar2", current(), program()), current() / "vyndar2");
}

TEST_F(FindProgramTest, ElseTheRunningProgramsDirectory) {
  Place(program() / "vyndar2", EXECUTABLE);
  EXPECT_EQ(FindProgram("vyndar2", current(), program()), program() / "vyndar2");
}

TEST_F(FindProgramTest, OnlyAnExecutableFileCounts) {
  Place(current() / "vyndar2", READABLE);
  // A directory normally carries execute bits too, so a check of permission alone would accept it;
  // with no other vyndar10 about, the search must come back empty.
  fs::create_directory(current() / "vyndar10");
  Place(program() / "vyndar2", EXECUTABLE);
  EXPECT_EQ(FindProgram("vyndar2", current(), program()), program() / "vyndar2");
  EXPECT_EQ(FindProgram("vyndar10", current(), program()), std::nullopt);
}

TEST(ReplaceProgram, MissingProgramIsFileNotFound) {
  try {
    ReplaceProgram("no-such-program-in-either-place", {});
    FAIL() << "returned";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.code(), ERR_FILE_NOT_FOUND);
  }
}

}  // namespace
}  // namespace vyndar
