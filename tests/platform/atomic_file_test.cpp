// Replacing a file keeps it what the host gave: its mode, its link, and
// nobody ever sees a copy open to more people; a directory that takes no
// new file gets the file rewritten in place; links planted by a neighbour
// are never written through. The door runs as an unprivileged user here
// (root would pass every permission check).

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/outcome.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_users.h"

namespace vyndar {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TestUser;
using testing::WriteFileBytes;

// What a child that checks things exits with.
enum Answer : int {
  AS_EXPECTED = 0,
  WRONG_CONTENT,
  WRONG_MODE,
  LINK_LOST,
  FILES_LEFT,
  WIDER_FILE_SEEN,
  NOTE_WRONG,
  FAILED,
  NO_STEPS,
  VICTIM_CHANGED,
  NOT_REFUSED,
};

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A test directory that the user owns, for files the user makes itself.
void GiveTo(const testing::TempDir& dir, const TestUser& user, mode_t mode = 0755) {
  ASSERT_EQ(::chown(dir.Path().c_str(), user.uid, user.gid), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), mode), 0);
}

struct ReplacementCase {
  mode_t mode;
  bool symlink;
  bool directoryWritable;
};

std::string Describe(const ReplacementCase& c) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
  return std::string(mode) + (c.symlink ? " symlink" : " plain") +
         (c.directoryWritable ? ", directory writable" : ", directory not writable");
}

// Run as the door's user: the drop file in files/, reached through a link
// in links/ or directly, replaced while every step is watched.
int ReplaceAndCheck(const std::string& root, const ReplacementCase& c) {
  const std::string files = root + "/files";
  const std::string links = root + "/links";
  fs::create_directory(files);
  fs::create_directory(links);
  const std::string file = files + "/DOOR.SYS";
  WriteFileBytes(file, "the host's contents, longer than the door's\r\n");
  ::chmod(file.c_str(), c.mode);
  std::string path = file;
  if (c.symlink) {
    path = links + "/DOOR.SYS";
    fs::create_symlink("../files/DOOR.SYS", path);
  }
  if (!c.directoryWritable) {
    ::chmod(files.c_str(), 0555);
    ::chmod(links.c_str(), 0555);
  }

  const std::string written = "the door's\r\n";
  int steps = 0;
  bool widerSeen = false;
  const auto look = [&](std::string_view) {
    ++steps;
    for (const std::string& directory : {files, links}) {
      for (const std::string& name : Names(directory)) {
        const mode_t mode = ModeOf(directory + "/" + name);
        if (S_ISREG(mode) && (mode & 0777 & ~c.mode) != 0) widerSeen = true;
      }
    }
  };
  ReplacementNote note;
  try {
    note = ReplaceFileAtomically(path, written, 30, look);
  } catch (const RuntimeFailure&) {
    return FAILED;
  }
  ::chmod(files.c_str(), 0755);
  ::chmod(links.c_str(), 0755);

  if (ReadFileBytes(file) != written) return WRONG_CONTENT;
  if ((ModeOf(file) & 07777) != c.mode || !S_ISREG(ModeOf(file))) return WRONG_MODE;
  if (c.symlink && (!S_ISLNK(ModeOf(path)) || fs::read_symlink(path) != "../files/DOOR.SYS")) {
    return LINK_LOST;
  }
  if (Names(files) != std::set<std::string>{"DOOR.SYS"}) return FILES_LEFT;
  if (Names(links) != (c.symlink ? std::set<std::string>{"DOOR.SYS"} : std::set<std::string>{})) {
    return FILES_LEFT;
  }
  if (widerSeen) return WIDER_FILE_SEEN;
  if (note.has_value() == c.directoryWritable) return NOTE_WRONG;
  if (note && note->find("rewritten in place") == std::string::npos) return NOTE_WRONG;
  return steps > 0 ? AS_EXPECTED : NO_STEPS;
}

TEST(ReplaceFileAtomically, KeepsModeAndLinkAndNeverShowsAWiderFile) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  for (const mode_t mode : {0600, 0640, 0644}) {
    for (const bool symlink : {false, true}) {
      for (const bool writable : {true, false}) {
        const ReplacementCase c{mode, symlink, writable};
        SCOPED_TRACE(Describe(c));
        testing::TempDir dir;
        GiveTo(dir, *door);
        const int answer =
            testing::RunAs(*door, [&]() -> int { return ReplaceAndCheck(dir.Path().string(), c); });
        EXPECT_EQ(answer, AS_EXPECTED);
      }
    }
  }
}

TEST(ReplaceFileAtomically, AFileThatWasNotThereIsTheOwnersAlone) {
  testing::TempDir dir;
  const mode_t previous = ::umask(0);
  const ReplacementNote note = ReplaceFileAtomically(dir.File("Mscore.dat"), "table\r\n", 190);
  ::umask(previous);
  EXPECT_FALSE(note);
  EXPECT_EQ(ModeOf(dir.File("Mscore.dat")) & 07777, 0600u);
  EXPECT_EQ(ReadFileBytes(dir.File("Mscore.dat")), "table\r\n");
}

TEST(ReplaceFileAtomically, NeitherANewFileNorAWritableOneIsTheErrorTrapsAndKeepsTheFile) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  testing::TempDir dir;
  GiveTo(dir, *door);
  const std::string file = dir.File("DOOR.SYS");
  WriteFileBytes(file, "the host's\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const int answer = testing::RunAs(*door, [&]() -> int {
    try {
      (void)ReplaceFileAtomically(file, "the door's\r\n", 30);
      return AS_EXPECTED + 100;
    } catch (const RuntimeFailure& failure) {
      const std::string what = failure.what();
      const bool says = what.find("takes no new file") != std::string::npos &&
                        what.find("Permission denied") != std::string::npos;
      return failure.code() == ERR_PATH_ACCESS && failure.location() == 30 && says ? AS_EXPECTED
                                                                                   : NOTE_WRONG;
    }
  });
  EXPECT_EQ(answer, AS_EXPECTED);
  EXPECT_EQ(ReadFileBytes(file), "the host's\r\n");
}

// A neighbour who may write the game directory plants links under every
// name the door's temporary file could have had (the old names were
// <file>.<pid>.tmp) to a file of the door's user. The door's replacement
// writes none of them, and leaves a regular file of its own.
TEST(ReplaceFileAtomically, TemporaryFilesAreNeverOpenedThroughAPlantedLink) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  VYNDAR_TEST_USER_OR_SKIP(neighbour, testing::NEIGHBOUR_USER);
  testing::TempDir dir;
  GiveTo(dir, *door, 0777);
  const std::string victim = dir.File("victim");
  WriteFileBytes(victim, "precious\n");
  ASSERT_EQ(::chown(victim.c_str(), door->uid, door->gid), 0);
  const std::string table = dir.File("Mscore.dat");

  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    testing::BecomeUser(*door);
    char byte = 0;
    if (::read(go[0], &byte, 1) != 1) ::_exit(FAILED);
    try {
      (void)ReplaceFileAtomically(table, "the table\r\n", 190);
    } catch (const RuntimeFailure&) {
      ::_exit(FAILED);
    }
    ::_exit(AS_EXPECTED);
  }
  ASSERT_GT(child, 0);
  EXPECT_EQ(
      testing::RunAs(*neighbour,
                     [&]() -> int {
                       for (const std::string& name : {table + "." + std::to_string(child) + ".tmp",
                                                       table + ".tmp", table + ".new"}) {
                         if (::symlink(victim.c_str(), name.c_str()) != 0) return FAILED;
                       }
                       return AS_EXPECTED;
                     }),
      AS_EXPECTED);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == AS_EXPECTED);
  ::close(go[0]);
  ::close(go[1]);

  EXPECT_EQ(ReadFileBytes(victim), "precious\n");
  EXPECT_TRUE(S_ISREG(ModeOf(table)));
  EXPECT_EQ(ReadFileBytes(table), "the table\r\n");
  struct stat status2 {};
  ASSERT_EQ(::lstat(table.c_str(), &status2), 0);
  EXPECT_EQ(status2.st_uid, door->uid);
  // Only the planted links are left beside the table and the victim.
  EXPECT_EQ(Names(dir.Path().string()).size(), 5u);
}

// The neighbour replaces the score table by a link to a file of the door's
// user: the door does not write through it.
TEST(ReplaceFileAtomically, ALinkOfAnotherUserIsRefused) {
  VYNDAR_TEST_USER_OR_SKIP(door, testing::DOOR_USER);
  VYNDAR_TEST_USER_OR_SKIP(neighbour, testing::NEIGHBOUR_USER);
  testing::TempDir dir;
  GiveTo(dir, *door, 0777);
  const std::string victim = dir.File("victim");
  WriteFileBytes(victim, "precious\n");
  ASSERT_EQ(::chown(victim.c_str(), door->uid, door->gid), 0);
  const std::string list = dir.File("HISCORES.LST");
  ASSERT_EQ(
      testing::RunAs(*neighbour, [&]() -> int { return ::symlink(victim.c_str(), list.c_str()); }),
      0);
  EXPECT_EQ(testing::RunAs(*door,
                           [&]() -> int {
                             try {
                               (void)ReplaceFileAtomically(list, "the list\r\n", 191);
                               return NOT_REFUSED;
                             } catch (const RuntimeFailure& failure) {
                               const bool says = std::string(failure.what()).find("another user") !=
                                                 std::string::npos;
                               return failure.code() == ERR_PATH_ACCESS && says ? AS_EXPECTED
                                                                                : NOTE_WRONG;
                             }
                           }),
            AS_EXPECTED);
  EXPECT_EQ(ReadFileBytes(victim), "precious\n");
  EXPECT_TRUE(S_ISLNK(ModeOf(list)));
}

}  // namespace
}  // namespace vyndar
