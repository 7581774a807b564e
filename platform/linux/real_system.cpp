/*
 * Answers the programs' questions about environment, files, kernel and process, and runs the
 * sysop's shell as a child. Failed lookups give plain values, such as an empty string or false,
 * instead of errors. RunShell depends on the terminal flag being set beforehand and blocks until
 * the shell ends.
 */
#include "platform/linux/real_system.h"

#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace vyndar {

namespace {

constexpr int OLDEST_ACCEPTED_MAJOR = 3;

// argv for posix_spawn: pointers into `words`, ended by a null pointer.
std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
  // The pointers reach into the strings themselves, so `words` must outlive the vector and stay
  // unchanged while it is used.
  std::vector<char*> vector;
  for (std::string& word : words) vector.push_back(word.data());
  vector.push_back(nullptr);
  return vector;
}

}  // namespace

RealSystem::RealSystem(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
}

std::string RealSystem::Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

bool RealSystem::FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void RealSystem::RunShell() {
  if (!shellTerminal_) return;
  std::string shell = Environment("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  std::vector<std::string> words{shell};
  std::vector<char*> argv = ArgumentVector(words);

  // As system() does: the sysop's Ctrl-C and Ctrl-\ are for the shell, not
  // for the door waiting for it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  // The shell starts with the signals the door ignores back at their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored across exec, so without this set the shell would inherit the
  // SIG_IGN placed on SIGINT and SIGQUIT above.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t child = -1;
  int failed = posix_spawn(&child, shell.c_str(), nullptr, &attributes, argv.data(), environ);
  if (failed != 0 && shell != "/bin/sh") {
    words = {"/bin/sh"};
    // Changing `words` may leave the old pointers dangling, so they are gathered anew.
    argv = ArgumentVector(words);
    failed = posix_spawn(&child, "/bin/sh", nullptr, &attributes, argv.data(), environ);
  }
  if (failed == 0) {
    int status = 0;
    // A signal handled meanwhile can end waitpid with EINTR; without the retry the door would use
    // the terminal alongside a shell still running.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawnattr_destroy(&attributes);
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

int RealSystem::OsMajorVersion() {
  utsname name{};
  int major = 0;
  // atoi stops at the first dot, so "6.8.0" gives 6. A failed uname leaves 0, which is reported as
  // 3.
  if (uname(&name) == 0) major = std::atoi(name.release);
  return major < OLDEST_ACCEPTED_MAJOR ? OLDEST_ACCEPTED_MAJOR : major;
}

int RealSystem::ProcessId() { return static_cast<int>(getpid()); }

}  // namespace vyndar
