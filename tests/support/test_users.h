#pragma once
// Unprivileged users for tests that run the door as an ordinary BBS user or
// play a hostile local neighbour. scripts/test creates both when it runs as
// root; elsewhere the tests that need them skip and say why.
//
//   auto door = testing::TestUserOrSkip(testing::DOOR_USER);
//   if (!door) return;  // GTEST_SKIP already recorded
//   int status = testing::RunAs(*door, [&] { return DoSomething(); });

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace vyndar::testing {

inline constexpr const char* DOOR_USER = "vyndar-door";
inline constexpr const char* NEIGHBOUR_USER = "vyndar-neighbour";

struct TestUser {
  std::string name;
  uid_t uid;
  gid_t gid;
};

inline std::optional<TestUser> LookUpTestUser(const char* name) {
  const passwd* entry = ::getpwnam(name);
  if (entry == nullptr) return std::nullopt;
  return TestUser{name, entry->pw_uid, entry->pw_gid};
}

// Only root can become another user; the test skips otherwise.
#define VYNDAR_TEST_USER_OR_SKIP(variable, name)                                 \
  std::optional<::vyndar::testing::TestUser> variable =                          \
      ::geteuid() == 0 ? ::vyndar::testing::LookUpTestUser(name) : std::nullopt; \
  if (!variable)                                                                 \
  GTEST_SKIP() << "needs root and the user " << (name)                           \
               << " (scripts/test creates it when run as root)"

// Drops every privilege of a forked child for good; _exit(126) if it cannot.
inline void BecomeUser(const TestUser& user) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
    ::_exit(126);
  }
}

// Runs body in a child process as the user and returns the child's exit
// status (body's answer), or -1 when the child did not exit normally.
inline int RunAs(const TestUser& user, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    BecomeUser(user);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace vyndar::testing
